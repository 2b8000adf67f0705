#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "app/CCVNApp.h"
#include "app/HeapGrowthPopulator.h"
#include "model/CCVNDoc.h"
#include "model/CGroup.h"
#include "platform/base/CProfile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/win/CMDIChildWnd.h"
#include "platform/win/WindowManager.h"
#include "resources/CommandIds.h"
#include "shell/CCVNView.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWindow.h"
#include "tests/support/TestFolder.h"
#include "tests/track/LargeLayout.h"
#include "wizard/CSheetWizard.h"

// What a person waits for after opening a large layout: Select All, then the first Duplicate or
// the first Paste, until the program is idle again (the copies made, the plan window repainted
// and the idle work done), with the program's own heap and drawing. Each layout is opened in a
// process of its own, so that the first round runs on a heap as fresh as the program's; the later
// rounds follow an Undo of the one before, on memory it freed. Each round is a benchmark of its
// own; with it come its processor time and the page faults it took.

namespace {

enum class Pieces { Straights, Turnouts, Mix };
enum class Edit { Duplicate, Paste };
constexpr int kRounds = 3;
constexpr int kPiecesPerRow = 100;
// The wizard's page of the plain turnout.
constexpr int kTurnoutPage = 5;

struct Round {
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    double minorFaults = 0.0;
};
using Rounds = std::array<Round, kRounds>;

// The plan window needs no 3D library; the program is told it opened.
class PlanApp : public CCVNApp {
  protected:
    BOOL Open3DLibrary() override { return TRUE; }
};

// The program as it starts from a command line, in a profile and data folder of its own.
class Program {
  public:
    explicit Program(const std::filesystem::path& folder, const std::filesystem::path& layout = {}) {
        WindowManager::Instance().Reset();
        CProfile::Program().SetPath(folder / "corvane.ini");
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("CUPS_SERVER", (folder / "no-print-server").c_str(), 1);
        std::string path = layout.string();
        char* argv[] = {const_cast<char*>("corvane"), path.data()};
        m_app.SetCommandLine(layout.empty() ? 1 : 2, argv);
        m_app.InitApplication();
        m_app.InitInstance();
        m_host.AdvanceClock(CSplashWindow::kShowTime);
        m_host.RunUntilIdle();
    }
    CCVNDoc& Layout() {
        auto* view = dynamic_cast<CCVNView*>(m_app.MainFrame()->MDIGetActive()->GetActiveView());
        return *view->GetDocument();
    }
    // A command as the menu or its shortcut gives it, until the program is idle.
    void Command(UINT id) {
        m_app.MainFrame()->SendMessage(WM_COMMAND, id);
        m_host.RunUntilIdle();
    }
    // A turnout of the track wizard, as its page first shows it.
    CPaint* PlaceTurnout() {
        m_host.WhenModal("Track wizard", [](CWnd& modal) {
            auto& sheet = static_cast<CSheetWizard&>(modal);
            sheet.SetActivePage(kTurnoutPage);
            sheet.PressButton(PSBTN_OK);
        });
        Command(ID_TRACK_WIZARD);
        return Layout().m_rootGroup.m_members.front();
    }

  private:
    HeadlessHost m_host;
    PlanApp m_app;
};

// Copies of the turnout in rows below `top`, as many as asked; answers the lowest point reached.
double LayTurnouts(CCVNDoc& layout, CPaint* turnout, int count, double top) {
    const double width = turnout->m_fMaxX - turnout->m_fMinX;
    const double height = turnout->m_fMaxY - turnout->m_fMinY;
    CGroup& root = layout.m_rootGroup;
    const CPose world = root.WorldPose(nullptr);
    double lowest = top;
    for (int made = 1; made < count; ++made) {
        CPaint* copy = turnout->Clone();
        root.m_members.push_front(copy);
        copy->SetOwnerGroup(&root);
        copy->SetParentPose(&world);
        const double x = 1000.0 + (made % kPiecesPerRow) * width * 1.25 - turnout->m_fMinX;
        const double y = top - 1000.0 - (made / kPiecesPerRow) * height * 1.5 - turnout->m_fMaxY;
        copy->MoveFromSavedPose(x, y, 0);
        lowest = std::min(lowest, copy->m_fMinY);
    }
    turnout->MoveFromSavedPose(1000.0 - turnout->m_fMinX, top - 1000.0 - turnout->m_fMaxY, 0);
    layout.m_fPageWidth = std::max(layout.m_fPageWidth, 2000.0 + kPiecesPerRow * width * 1.25);
    return lowest;
}

void MakeLayout(const std::filesystem::path& folder, Pieces pieces, int count,
                const std::filesystem::path& file) {
    Program program(folder);
    CCVNDoc& layout = program.Layout();
    const int rowsOfTrack = pieces == Pieces::Straights ? count / kPiecesPerRow
                            : pieces == Pieces::Mix     ? count / kPiecesPerRow / 2
                                                        : 0;
    if (rowsOfTrack > 0)
        LargeLayout::Build(layout, rowsOfTrack, kPiecesPerRow,
                           pieces == Pieces::Straights ? LargeLayout::kStraightsOnly : LargeLayout::kMixed);
    const int turnouts = count - rowsOfTrack * kPiecesPerRow;
    if (turnouts > 0) {
        const double top = -layout.m_fPageHeight + (rowsOfTrack > 0 ? 1000.0 : 0.0);
        const double lowest = LayTurnouts(layout, program.PlaceTurnout(), turnouts, top);
        layout.m_fPageHeight = 1000.0 - lowest;
    }
    layout.OnSaveDocument(file.c_str());
    layout.SetModifiedFlag(FALSE);
}

double CpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

Rounds TimeRounds(const std::filesystem::path& folder, const std::filesystem::path& file, Edit edit) {
    Program program(folder, file);
    Rounds rounds;
    for (Round& round : rounds) {
        program.Command(ID_EDIT_SELECT_ALL);
        if (edit == Edit::Paste)
            program.Command(ID_EDIT_COPY);
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        program.Command(edit == Edit::Duplicate ? ID_EDIT_DUPLICATE : ID_EDIT_PASTE);
        round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        getrusage(RUSAGE_SELF, &after);
        round.cpuSeconds = CpuSeconds(after) - CpuSeconds(before);
        round.minorFaults = static_cast<double>(after.ru_minflt - before.ru_minflt);
        program.Command(ID_EDIT_UNDO);
    }
    return rounds;
}

// Runs the work in a process of its own and answers what it wrote back.
template <class Result, class Work>
Result InOwnProcess(Work work) {
    int channel[2];
    if (pipe(channel) != 0)
        std::abort();
    const pid_t child = fork();
    if (child == 0) {
        HeapGrowthPopulator::StartInForkedCopy();
        close(channel[0]);
        const Result result = work();
        const bool written = write(channel[1], &result, sizeof result) == sizeof result;
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    Result result{};
    const bool read = ::read(channel[0], &result, sizeof result) == sizeof result;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || status != 0)
        std::abort();
    return result;
}

const char* Name(Pieces pieces) {
    return pieces == Pieces::Straights ? "Straights" : pieces == Pieces::Turnouts ? "Turnouts" : "Mix";
}

// The layouts are made once each and the rounds of an edit timed once, whichever round's
// benchmark asks first.
const Rounds& RoundsOf(Pieces pieces, int count, Edit edit) {
    static TestFolder folder;
    static std::map<std::tuple<Pieces, int, Edit>, Rounds> timed;
    const auto key = std::make_tuple(pieces, count, edit);
    if (const auto found = timed.find(key); found != timed.end())
        return found->second;
    const std::filesystem::path file = folder / (std::string(Name(pieces)) + std::to_string(count) + ".cvn");
    if (!std::filesystem::exists(file))
        InOwnProcess<int>([&] {
            MakeLayout(folder.Path(), pieces, count, file);
            return 0;
        });
    return timed[key] = InOwnProcess<Rounds>([&] { return TimeRounds(folder.Path(), file, edit); });
}

void FirstEdit(benchmark::State& state, Pieces pieces, Edit edit) {
    const int count = static_cast<int>(state.range(0));
    const int round = static_cast<int>(state.range(1));
    const Round& timed = RoundsOf(pieces, count, edit)[static_cast<size_t>(round - 1)];
    for (auto _ : state) state.SetIterationTime(timed.seconds);
    state.counters["cpu_ms"] = timed.cpuSeconds * 1e3;
    state.counters["faults"] = timed.minorFaults;
}

void Rows(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"pieces", "round"})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    for (int count : {50000, 100000})
        for (int round = 1; round <= kRounds; ++round) benchmark->Args({count, round});
}

BENCHMARK_CAPTURE(FirstEdit, DuplicateStraights, Pieces::Straights, Edit::Duplicate)->Apply(Rows);
BENCHMARK_CAPTURE(FirstEdit, DuplicateTurnouts, Pieces::Turnouts, Edit::Duplicate)->Apply(Rows);
BENCHMARK_CAPTURE(FirstEdit, DuplicateMix, Pieces::Mix, Edit::Duplicate)->Apply(Rows);
BENCHMARK_CAPTURE(FirstEdit, PasteStraights, Pieces::Straights, Edit::Paste)->Apply(Rows);
BENCHMARK_CAPTURE(FirstEdit, PasteTurnouts, Pieces::Turnouts, Edit::Paste)->Apply(Rows);
BENCHMARK_CAPTURE(FirstEdit, PasteMix, Pieces::Mix, Edit::Paste)->Apply(Rows);

}  // namespace
