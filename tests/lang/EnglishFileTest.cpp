// The shipped English file: its keys name the texts of the windows' forms and of the table of
// run-time texts, and it holds an English text for every one of them but the computed
// system lines.

#include "lang/PrivateProfile.h"
#include "lang/ProfileStore.h"
#include "lang/RunTimeTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Collects the same set of keys from two places and compares them: formKeys walks a Qt form's XML
// for the texts it exports, and englishKeys lists the keys under one section of the language file.
// The parameterized test asks for agreement in both directions, leaving out the computed captions,
// and the last test does the same between the Texts section and lang::textTable(). englishKeys
// splits the raw bytes itself instead of going through ProfileStore, so the format test can look
// up each key it found with the real reader and see that both agree.
const QString kSource = QStringLiteral(PELMAR_SOURCE_DIR);
const std::filesystem::path kEnglish = std::filesystem::path(PELMAR_SOURCE_DIR) / "Lang" / "English.lng";

// Keys a language file leaves out: the program computes these lines at start.
const QSet<QString> kComputed = {"Label1.Caption", "Label2.Caption", "Label7.Caption", "Label11.Caption",
                                 "Label12.Caption"};

// The keys a form exports: "Form.Caption", and name.Caption / name.ToolTipText for each
// control with a design text; an element "Name_3" of a control array exports "Name(3)".
// A text box's text is its value, not a caption.
QSet<QString> formKeys(const QString& uiFile)
{
    QFile file(uiFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression arrayElement(QStringLiteral("^(.*)_(\\d+)$"));
    QSet<QString> keys{QStringLiteral("Form.Caption")};
    QXmlStreamReader xml(&file);
    int depth = 0;
    // Both maps are indexed by element depth. A property at depth 3 looks for its owner at depth
    // 2; when that element is neither a widget nor an action, as with a layout, there is no entry
    // and the property is skipped. Entries are erased when their element ends, so a later sibling
    // at the same depth cannot inherit a name.
    std::map<int, QString> nameAtDepth;
    std::map<int, bool> textIsValue;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"widget" || xml.name() == u"action") {
                QString name = xml.attributes().value(QStringLiteral("name")).toString();
                // The first group is greedy, so only the last underscore and its digits count as
                // the index: "PelmarCB1_0" becomes "PelmarCB1(0)", while "a_1_2" would become
                // "a_1(2)".
                if (const auto match = arrayElement.match(name); match.hasMatch())
                    name = match.captured(1) + QLatin1Char('(') + match.captured(2) + QLatin1Char(')');
                nameAtDepth[depth] = name;
                textIsValue[depth] = xml.attributes().value(QStringLiteral("class")) == u"QLineEdit";
            } else if (xml.name() == u"property") {
                const QString property = xml.attributes().value(QStringLiteral("name")).toString();
                const QString owner = nameAtDepth.count(depth - 1) ? nameAtDepth[depth - 1] : QString();
                // The text sits in a nested string element, and without IncludeChildElements the
                // reader would raise an error on meeting it.
                const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already consumed the property's end tag, so the end-element
                // branch below never sees it and the level must be taken back here. From this
                // point depth is the owner's own level, which the textIsValue lookup below relies
                // on.
                --depth;
                if (owner.isEmpty() || value.isEmpty())
                    continue;
                // A separator's caption is "-" (the menu runtime reports it so).
                if ((property == u"text" && !textIsValue[depth]) || property == u"title" || property == u"separator")
                    keys << owner + QStringLiteral(".Caption");
                else if (property == u"toolTip")
                    keys << owner + QStringLiteral(".ToolTipText");
            }
        } else if (xml.isEndElement()) {
            nameAtDepth.erase(depth);
            textIsValue.erase(depth);
            --depth;
        }
    }
    return keys;
}

QSet<QString> englishKeys(const std::string& section)
{
    const std::string bytes = [] {
        QFile file(QString::fromStdString(kEnglish.string()));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }();
    QSet<QString> keys;
    bool inSection = false;
    // Latin-1 gives one character for each byte, so decoding cannot fail. Only CR LF ends a line:
    // a file with bare LF ends would be one single line and yield no keys, which the format test
    // reports through its check for an empty set.
    for (const QString& line : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line == QStringLiteral("[%1]").arg(QString::fromStdString(section));
        else if (inSection && line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

struct FormCase {
    // Serves both as the section header to look for and as the suffix of the test's name, so it
    // must be unique and hold only characters that googletest accepts in a name.
    const char* section;
    const char* uiFile;
};

class EnglishFile : public testing::TestWithParam<FormCase> {};

} // namespace

TEST(EnglishFileFormat, IsCp1252WithCrLfAndNoTextIsEmpty)
{
    const lang::ProfileStore::Snapshot snapshot = lang::ProfileStore().load(kEnglish);
    // Fatal, because the document is dereferenced on the next line.
    ASSERT_EQ(snapshot.status, lang::ProfileStore::Status::Ok);
    EXPECT_EQ(snapshot.document->encoding(), lang::ProfileEncoding::Ansi);
    for (const char* section : {"frmEssaiMemCpu", "frmMenu", "advance", "Texts"}) {
        const QSet<QString> keys = englishKeys(section);
        EXPECT_FALSE(keys.isEmpty()) << section;
        for (const QString& key : keys) {
            const auto value = snapshot.document->value(section, key.toStdString());
            ASSERT_TRUE(value.has_value()) << section << " " << key.toStdString();
            EXPECT_FALSE(value->empty()) << key.toStdString();
        }
    }
    for (const QString& key : kComputed)
        EXPECT_FALSE(englishKeys("frmEssaiMemCpu").contains(key)) << key.toStdString();
}

TEST_P(EnglishFile, HasATextForEveryDesignTextOfTheForm)
{
    const FormCase& c = GetParam();
    const QString uiFile = kSource + QLatin1Char('/') + QLatin1String(c.uiFile);
    // Without this check formKeys would return an empty set for the absent form, and the second
    // loop would report each English key as naming no text.
    if (!QFile::exists(uiFile))
        GTEST_SKIP() << c.uiFile << " is not in the tree yet";
    const QSet<QString> form = formKeys(uiFile);
    const QSet<QString> english = englishKeys(c.section);
    for (const QString& key : form) {
        if (!kComputed.contains(key)) {
            EXPECT_TRUE(english.contains(key)) << "no English text for " << key.toStdString();
        }
    }
    for (const QString& key : english) {
        EXPECT_TRUE(form.contains(key)) << key.toStdString() << " names no text of the form";
    }
}

// The figures a French text shows ("%1" .. "%9"), so that no translation loses one.
std::set<char> placeholders(std::string_view text)
{
    std::set<char> found;
    // Writing i + 1 < size() keeps the second character in range and is correct for an empty text,
    // where size() - 1 would wrap round. The result is a set, so a translation may reorder or
    // repeat figures: "%2 of %1" and "%1 / %2" both give 1 and 2.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.insert(text[i + 1]);
    return found;
}

TEST(EnglishFileTexts, HasAnEnglishTextForEveryRunTimeTextWithTheSameFigures)
{
    const lang::ProfileStore::Snapshot snapshot = lang::ProfileStore().load(kEnglish);
    const lang::ProfileDocument& document = *snapshot.document;
    QSet<QString> table;
    for (const lang::TextEntry& entry : lang::textTable()) {
        const QString key = QString::fromUtf8(entry.key.data(), qsizetype(entry.key.size()));
        table << key;
        const auto english = document.value(lang::kTextsSection, entry.key);
        if (!english) {
            // Non-fatal, so that one run lists all the missing texts.
            ADD_FAILURE() << "no English text for " << entry.key;
            continue;
        }
        EXPECT_EQ(placeholders(*english), placeholders(entry.french)) << entry.key;
    }
    for (const QString& key : englishKeys(std::string(lang::kTextsSection)))
        EXPECT_TRUE(table.contains(key)) << key.toStdString() << " names no run-time text";
}

INSTANTIATE_TEST_SUITE_P(Forms, EnglishFile, testing::Values(
    FormCase{"frmEssaiMemCpu", "src/shell/qt/frmEssaiMemCpu.ui"},
    FormCase{"frmMenu", "src/tray/qt/frmMenu.ui"},
    FormCase{"advance", "src/tweaks/qt/advance.ui"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.section); });
