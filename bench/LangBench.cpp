// Export and import of a window the size of the main window (100 texts) against its
// master file. Baseline: the same export made key by key, each write a full read and
// rewrite of the file as the Windows profile functions do.

#include "lang/LanguageChange.h"
#include "lang/qt/FollowLanguage.h"
#include "lang/qt/QtModTrans.h"
#include "lang/PrivateProfile.h"
#include "lang/RunTimeTexts.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kTexts = 100;
// A line takes 41 to 45 bytes: "Control100.Caption=Texte de la commande 100" is 43 characters and
// CR LF adds two.
constexpr int kTenKilobyteKeys = 200; // ~50 bytes a line

// The folder is made once, on the first call, by the initialiser of the static. Later calls only
// return the path, so once main has removed the folder nothing here makes it again.
std::filesystem::path benchFolder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "pelmar-lang-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

QString pathOf(const std::filesystem::path& file)
{
    return QString::fromStdString(file.string());
}

// The object names tie the window to the files. The form's name is the section and each label's
// name starts a key, as in "Label7.Caption" under [frmEssaiMemCpu], so the files written by hand
// below must use the same names. The form owns the labels as their parent; the vector only points
// at them and must not delete them.
struct Window {
    QWidget form;
    std::vector<QLabel*> labels;
    Window()
    {
        form.setObjectName(QStringLiteral("frmEssaiMemCpu"));
        form.setWindowTitle(QStringLiteral("Pelmar Free"));
        for (int i = 0; i < kTexts; ++i) {
            auto* label = new QLabel(QStringLiteral("Mémoire numéro %1 du panneau :").arg(i), &form);
            label->setObjectName(QStringLiteral("Label%1").arg(i));
            labels.push_back(label);
        }
    }
    // The round number makes each label's text differ from the round before: round 3 gives Label7
    // "Texte Label7 de l'essai 3". The window title stays the same.
    void changeTexts(int round)
    {
        for (QLabel* label : labels)
            label->setText(QStringLiteral("Texte %1 de l'essai %2").arg(label->objectName()).arg(round));
    }
};

void writeTenKilobyteFile(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "[frmEssaiMemCpu]\r\n";
    for (int i = 0; i < kTenKilobyteKeys; ++i)
        out << "Control" << i << ".Caption=Texte de la commande " << i << "\r\n";
}

void BM_OneWriteOfATenKilobyteFile(benchmark::State& state)
{
    const auto file = benchFolder() / "ten.lng";
    writeTenKilobyteFile(file);
    int round = 0;
    // The counter gives each pass a new value, "valeur 1", then "valeur 2", so no write asks for
    // the value already in the file. The key sits in the middle of the 200.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            lang::writeProfileString("frmEssaiMemCpu", "Control100.Caption", "valeur " + std::to_string(++round), file));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_OneWriteOfATenKilobyteFile)->Unit(benchmark::kMicrosecond);

// Baseline: every key read, changed and written back on its own.
void BM_BaselineExportKeyByKey(benchmark::State& state)
{
    Window window;
    const QString master = pathOf(benchFolder() / "keybykey.lng");
    int round = 0;
    // Setting the 100 labels is kept out of the time, so only the export is measured.
    for (auto _ : state) {
        state.PauseTiming();
        window.changeTexts(++round);
        state.ResumeTiming();
        // With this title write, one pass makes 101 separate writes to the same file.
        ModTrans::WriteLangValue(master, window.form.objectName(), QStringLiteral("Form.Caption"), window.form.windowTitle());
        for (QLabel* label : window.labels)
            ModTrans::WriteLangValue(master, window.form.objectName(), label->objectName() + QStringLiteral(".Caption"),
                                     label->text());
    }
}
BENCHMARK(BM_BaselineExportKeyByKey)->Unit(benchmark::kMillisecond);

void BM_ExportChangedTexts(benchmark::State& state)
{
    Window window;
    const QString master = pathOf(benchFolder() / "changed.lng");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.changeTexts(++round);
        state.ResumeTiming();
        // The same changed texts as in the key-by-key baseline, handed over in one call, so the
        // two times can be compared directly.
        ModTrans::SaveFormTexts(&window.form, master);
    }
}
BENCHMARK(BM_ExportChangedTexts)->Unit(benchmark::kMillisecond);

// Each start writes the same built-in texts again.
void BM_ExportAndImportAtLoad(benchmark::State& state)
{
    Window window;
    const QString master = pathOf(benchFolder() / "Francais.lng");
    // This untimed export creates the file, so even the first timed pass meets one that already
    // holds the texts.
    ModTrans::SaveFormTexts(&window.form, master);
    for (auto _ : state) {
        ModTrans::SaveFormTexts(&window.form, master);
        ModTrans::TranslateForm(&window.form, master);
    }
}
BENCHMARK(BM_ExportAndImportAtLoad)->Unit(benchmark::kMillisecond);

void BM_ImportOfAnotherLanguage(benchmark::State& state)
{
    Window window;
    const auto english = benchFolder() / "English.lng";
    {
        // The inner block closes the stream, which flushes it, before the loop reads the file.
        std::ofstream out(english, std::ios::binary | std::ios::trunc);
        out << "[frmEssaiMemCpu]\r\n";
        for (int i = 0; i < kTexts; ++i)
            out << "Label" << i << ".Caption=Memory number " << i << " of the panel:\r\n";
    }
    // The first pass brings in the English texts; later passes import the same texts over them.
    for (auto _ : state)
        ModTrans::TranslateForm(&window.form, pathOf(english));
}
BENCHMARK(BM_ImportOfAnotherLanguage)->Unit(benchmark::kMillisecond);

// Each start writes the table of run-time texts into a master file that already holds it.
void BM_RunTimeTextsExportAtStart(benchmark::State& state)
{
    const QString master = pathOf(benchFolder() / "texts.lng");
    ModTrans::SaveRunTimeTexts(master);
    for (auto _ : state)
        ModTrans::SaveRunTimeTexts(master);
    // The size of the table goes with the result, so the time can be read per text.
    state.counters["texts"] = static_cast<double>(lang::textTable().size());
}
BENCHMARK(BM_RunTimeTextsExportAtStart)->Unit(benchmark::kMicrosecond);

// "&OK" on another language with one window of 100 texts open: the run-time texts, then
// the window's import. The two files alternate, so each change reads another file.
void BM_ChangeOfLanguage(benchmark::State& state)
{
    Window window;
    // The announcements in the loop name only a file; this call is what ties the window to them.
    lang::followLanguageChanges(&window.form);
    const auto english = benchFolder() / "ChangeEnglish.lng";
    {
        std::ofstream out(english, std::ios::binary | std::ios::trunc);
        out << "[frmEssaiMemCpu]\r\n";
        for (int i = 0; i < kTexts; ++i)
            out << "Label" << i << ".Caption=Memory number " << i << " of the panel:\r\n";
        out << "\r\n[Texts]\r\n";
        // Every run-time text gets an entry, so a change covers the whole table: a key K becomes
        // "K=English K %1".
        for (const lang::TextEntry& entry : lang::textTable())
            out << entry.key << "=English " << entry.key << " %1\r\n";
    }
    const QString master = pathOf(benchFolder() / "ChangeFrancais.lng");
    // The master needs both the window's texts and the run-time texts, or the change back from
    // English would find only part of them.
    ModTrans::SaveFormTexts(&window.form, master);
    ModTrans::SaveRunTimeTexts(master);
    // The window starts with its built-in texts, so English goes first and the first pass is
    // already a real change.
    bool toEnglish = true;
    for (auto _ : state) {
        lang::LanguageChange::instance().announce((toEnglish ? pathOf(english) : master).toStdString());
        toEnglish = !toEnglish;
    }
    // The run-time texts are shared by the whole process, so they are put back before the next
    // benchmark uses them.
    lang::resetTexts();
}
BENCHMARK(BM_ChangeOfLanguage)->Unit(benchmark::kMillisecond);

// What a memory tick pays for each of its texts.
void BM_RunTimeTextWithAFigure(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lang::text(lang::Text::MemoryUsed, {"336.33"}));
}
BENCHMARK(BM_RunTimeTextWithAFigure);

} // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept. The variable must be set before
    // QApplication is constructed, which is when Qt reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // This comes last because the benchmarks keep their files in this folder.
    std::filesystem::remove_all(benchFolder());
    return 0;
}
