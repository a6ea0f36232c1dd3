/*
 * Strips the "&" markers from a caption in one pass.
 */
#include "Mnemonic.h"

QString withoutMnemonic(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // A lone "&" at the end is dropped.
            if (i + 1 >= caption.size())
                break;
            ++i;
        }
        out.append(caption.at(i));
    }
    return out;
}
