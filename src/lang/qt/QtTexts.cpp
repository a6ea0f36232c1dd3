/*
 * Passes Qt arguments to text() as UTF-8 views.
 */
#include "QtTexts.h"

#include <string>
#include <string_view>
#include <vector>

namespace lang {

QString qText(Text id, const QStringList& args)
{
    std::vector<std::string> utf8;
    utf8.reserve(std::size_t(args.size()));
    for (const QString& arg : args)
        utf8.push_back(arg.toStdString());
    // Made once utf8 is complete: the views point into its strings, which must stay in place
    // during the call.
    const std::vector<std::string_view> views(utf8.begin(), utf8.end());
    return QString::fromStdString(text(id, views));
}

} // namespace lang
