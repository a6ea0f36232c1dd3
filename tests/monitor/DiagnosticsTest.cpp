/*
 * Checks the texts that the monitor's samplers and presenter write to one log category when a
 * system reading fails. The fixture installs a fake system and swaps Qt's message handler for one
 * that collects that category's messages in a global list. A single routine walks through the
 * failures in a fixed order. It runs once with the category at its default, where silence is
 * expected, and once with debug output on, where the texts must come in that same order.
 */
#include "FakeCounterSource.h"
#include "RecordingMonitorView.h"

#include "monitor/clsCPUUsage.h"
#include "monitor/clsCPUUsageNT.h"
#include "monitor/MonitorPresenter.h"

#include "platform/fake/FakeSystem.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Qt's message handler is a plain function and can carry no state of its own, so the list is
// global.
QStringList g_messages;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("pelmar.monitor"))
        g_messages << message;
}

class Diagnostics : public testing::Test {
protected:
    platform::FakeSystem platform;
    platform::ScopedSystem scope{platform};
    QtMessageHandler previous = nullptr;

    void SetUp() override
    {
        g_messages.clear();
        previous = qInstallMessageHandler(capture);
    }
    void TearDown() override
    {
        // The handler is shared by the whole process, so the former one is put back for later
        // tests.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static void enable() { QLoggingCategory::setFilterRules(QStringLiteral("pelmar.monitor.debug=true")); }

    // Every failure point once, in a fixed order.
    static void failEverywhere(platform::FakeSystem& fake)
    {
        clsCPUUsageNT nt;
        // Each failure is undone before the next is set, so one call yields one text.
        fake.clock.ok = false;
        nt.Initialize();
        fake.clock.ok = true;
        fake.idle.ok = false;
        nt.Initialize();
        fake.idle.ok = true;
        fake.processors.ok = false;
        nt.Query();
        fake.processors.ok = true;
        fake.clock.ok = false;
        nt.Query();
        fake.clock.ok = true;
        fake.idle.ok = false;
        nt.Query();
        fake.idle.ok = true;

        // Each key is refused in its own sampler, which is started and ended in full and yields a
        // single text.
        for (const char* refused : {"PerfStats\\StartStat", "PerfStats\\StatData", "PerfStats\\StopStat"}) {
            auto source = std::make_unique<FakeCounterSource>();
            source->refused[refused] = true;
            clsCPUUsage sampler(std::move(source));
            sampler.Initialize();
            sampler.Terminate();
        }

        RecordingMonitorView view;
        monitor::MonitorPresenter presenter(view, fake);
        // A total of zero gives no percentage; the processor reading works again by now, so the
        // memory text comes alone.
        fake.memory = {0, 0};
        presenter.tmrRefresh_Timer();
    }
};

TEST_F(Diagnostics, TheCategoryIsOffByDefault)
{
    failEverywhere(platform);
    EXPECT_TRUE(g_messages.isEmpty());
}

TEST_F(Diagnostics, EachFailurePointWritesItsText)
{
    enable();
    failEverywhere(platform);
    EXPECT_EQ(g_messages, (QStringList{
                              "Error while initializing the system's time!",
                              "Error while initializing the CPU's idle time!",
                              "Error while retrieving the number of processors!",
                              "Error while retrieving the system's time!",
                              "Error while retrieving the CPU's idle time!",
                              "Error while initializing counter",
                              "Error while opening counter key",
                              "Error while stopping counter",
                              "No total physical memory: the memory figure stays as it was",
                          }));
}

} // namespace
