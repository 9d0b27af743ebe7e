/*
 * Checks recordings of a run from both ends: InputRecorder writes a file that InputReplay must
 * read back exactly, and hand-written files with a fault must be refused. Each test works in its
 * own TempFolder under the name run.rec, which the refusal tests look for in the message. Refusals
 * are expected as std::runtime_error, thrown while the InputReplay is constructed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/game/InputReplay.h"
#include "app/game/LaunchOptions.h"
#include "engine/core/Application.h"
#include "engine/input/ScriptedInput.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Overwrites the same run.rec at each call, so a loop can try one text after another. The
// temporary stream is closed at the end of its statement, before the path is used.
std::string Write(const engine::storage_test::TempFolder& folder, const std::string& text) {
    const std::string path = (folder.Path() / "run.rec").string();
    std::ofstream(path) << text;
    return path;
}

TEST(InputReplay, ReadsBackWhatWasRecordedExactly) {
    engine::storage_test::TempFolder folder;
    const std::string path = (folder.Path() / "run.rec").string();
    {
        InputRecorder recorder(path, {9, 1234, 0.02f, "fill=0"});
        recorder.RecordFrameTime(0, 0.02f);  // the usual frame time is not written
        // A third of 0.1 has no short decimal form, so the exact comparison below fails if the
        // file rounds it.
        recorder.RecordFrameTime(1, 0.1f / 3.0f);
        engine::ScriptedInput input;
        engine::Input::SetBackend(&input);
        input.PointerDown({100.25f, 1.0f / 3.0f});
        // A controller: its A as Return, and its stick.
        engine::InputEvent pad{engine::InputEvent::Kind::KeyDown, {}, 0, engine::KeyCode::Return};
        pad.fromGamepad = true;
        input.Push(pad);
        input.Push({engine::InputEvent::Kind::StickMove, {-0.75f, 0.0f}, 0});
        // The pushed events wait in the backend until a frame takes them, so this has to come
        // before Finish.
        engine::Input::BeginFrame();
        recorder.Finish(3);
        // The backend is a local of this block; the pointer is cleared before the object goes
        // away.
        engine::Input::SetBackend(nullptr);
    }
    const InputReplay replay(path);
    EXPECT_EQ(replay.Header().seed, 9u);
    EXPECT_EQ(replay.Header().clockTicks, 1234);
    EXPECT_EQ(replay.Header().ads, "fill=0");
    EXPECT_EQ(replay.FrameTime(0), 0.02f);
    EXPECT_EQ(replay.FrameTime(1), 0.1f / 3.0f);
    EXPECT_EQ(replay.EndFrame(), 3);

    // A fresh backend, so the poll can return only what the replay scheduled: the pointer, the key
    // and the stick, in the recorded order.
    engine::ScriptedInput input;
    replay.Schedule(input);
    std::vector<engine::InputEvent> events;
    input.Poll(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, engine::InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].position.y, 1.0f / 3.0f);
    EXPECT_FALSE(events[0].fromGamepad);
    EXPECT_EQ(events[1].key, engine::KeyCode::Return);
    EXPECT_TRUE(events[1].fromGamepad) << "the controller's keys stay the controller's";
    EXPECT_EQ(events[2].kind, engine::InputEvent::Kind::StickMove);
    EXPECT_EQ(events[2].position.x, -0.75f);
}

TEST(InputReplay, ADamagedRecordingNamesItsLine) {
    engine::storage_test::TempFolder folder;
    // Four good header lines, with dt 0x1p-6 being 1/64 or 0.015625 s, so a refusal must come from
    // what follows them.
    const std::string head = "splashway-replay 1\nseed 1\nclock 0\ndt 0x1p-6\n";
    for (const std::string& text :
         {std::string("not a recording\n"), head + "e 1 99 0 0 0 0 0\nend 2\n",
          head + "e 1 0 0x1p+1\nend 2\n", head + "t 1 -1\nend 2\n", head + "wobble\nend 2\n",
          head + "e 1 0 0 0 0 0 1\n", head + "e 1 6 0 0 0 2 0 7\nend 2\n"}) {
        try {
            InputReplay replay(Write(folder, text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            // The colon after the file name matters: the message has to go on to a position, not
            // merely name the file.
            EXPECT_NE(std::string(e.what()).find("run.rec:"), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

TEST(InputReplay, FrameTimesOutsideTheirRangeAreRefused) {
    engine::storage_test::TempFolder folder;
    const std::string head = "splashway-replay 1\nseed 1\nclock 0\n";
    // The first three texts fail in the header: far too small, infinite, and 0x1p+10, which is
    // 1024 s. The last has a good dt and fails on the time of a single frame.
    for (const std::string& text : {head + "dt 1e-30\nend 2\n", head + "dt inf\nend 2\n",
                                    head + "dt 0x1p+10\nend 2\n", head + "dt 0x1p-6\nt 1 1e30\nend 2\n"}) {
        try {
            InputReplay replay(Write(folder, text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("run.rec:"), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

// A pipe would hold the start up for ever, a device never end, a huge file or line fill the memory:
// each is refused with a message before anything is read.
TEST(InputReplay, OnlyAFileOfBoundedSizeAndLinesIsRead) {
    engine::storage_test::TempFolder folder;
    const std::string fifo = (folder.Path() / "pipe.rec").string();
    // Nothing opens the writing end, so a reader that simply opened this path would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (folder.Path() / "huge.rec").string();
    std::ofstream(huge).close();
    // Sets the size one byte past the limit without writing that much data.
    std::filesystem::resize_file(huge, InputReplay::kMaxFileBytes + 1);
    // The long text stands on the third line, which is why the expected message says run.rec:3.
    const std::string longLine =
        Write(folder, "splashway-replay 1\nseed 1\nads " + std::string(InputReplay::kMaxLineBytes + 1, 'x') +
                          "\nend 2\n");
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {huge, "is larger than 1024 MB"},
        {longLine, "run.rec:3: a line longer than 4096 bytes"},
    };
    for (const auto& [path, message] : cases) {
        try {
            InputReplay replay(path);
            ADD_FAILURE() << "accepted: " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// Every frame time --fixed-dt takes comes back from a recording made with it.
TEST(InputReplay, RecordingsOfEveryFixedFrameTimePlayBack) {
    engine::storage_test::TempFolder folder;
    // Both ends of the allowed range are included, so the recorder and the reader must agree with
    // the launch option on its limits. The comparison is exact, without tolerance.
    for (const float dt : {LaunchOptions::kFixedDt.min, 0.25f, LaunchOptions::kFixedDt.max}) {
        const std::string path = (folder.Path() / "run.rec").string();
        {
            InputRecorder recorder(path, {1, 0, dt, ""});
            recorder.Finish(3);
        }
        EXPECT_EQ(InputReplay(path).Header().fixedDt, dt);
    }
}

}  // namespace
