/*
 * Feeds scripted keys, clicks and close requests to the keyboard functions and checks which caller
 * gets each of them. In a script, plain characters stand for themselves and names or codes in
 * angle brackets for one event; reading past its end throws ScriptEnded, which some tests use to
 * end a wait. Tones are logged as text, so a rejected key can be counted. The close handler
 * outlives a session and is therefore reset by the tests that set it, while hooks and refreshers
 * end with their scope.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/screen_reader.h"

namespace {

using namespace console;
using testing_support::HeadlessSession;
using testing_support::ScriptEnded;

using Tones = std::vector<std::string>;
// The log entry of one rejection tone; the tests count rejected keys by it.
const std::string rejection = "50 Hz 100 ms";

TEST(KeyboardTest, ReadKeyGivesExtendedKeysAsOneCode) {
    HeadlessSession session("<F4>a<Enter><0x153>ñ");
    EXPECT_EQ(read_key(), key_f4);
    EXPECT_EQ(last_key, key_f4);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), key_enter);
    EXPECT_EQ(read_key(), key_del);
    EXPECT_EQ(read_key(), 0xA4);  // ñ in code page 437
    EXPECT_EQ(last_key, 0xA4);
    EXPECT_THROW(read_key(), ScriptEnded);
}

TEST(KeyboardTest, KeyInListMatchesExactly) {
    constexpr KeyCode lower_s[] = {'s'};
    constexpr KeyCode moves[] = {key_up, key_down, key_enter};
    constexpr KeyList empty;
    EXPECT_EQ(key_in_list('S', lower_s), 0);
    // A match returns the key itself and no match returns 0, so the result serves as a condition
    // and as the key.
    EXPECT_EQ(key_in_list('s', lower_s), 's');
    EXPECT_EQ(key_in_list(key_down, moves), key_down);
    EXPECT_EQ(key_in_list(0x50, moves), 0);  // 'P', not the down key
    EXPECT_EQ(key_in_list(key_enter, moves), key_enter);
    EXPECT_EQ(key_in_list('a', empty), 0);
}

TEST(KeyboardTest, WaitForKeyInRejectsOtherKeysWithATone) {
    constexpr KeyCode enter_only[] = {key_enter};
    // 'x', 'y' and Esc are each refused with one tone before Enter ends the wait, which makes
    // three.
    HeadlessSession session("xy<Esc><Enter>z", /*sound_on=*/true);
    EXPECT_EQ(wait_for_key_in(enter_only), key_enter);
    EXPECT_EQ(last_key, key_enter);
    EXPECT_EQ(session.tones(), (Tones{rejection, rejection, rejection}));
    EXPECT_EQ(read_key(), 'z');  // the key after the accepted one is still there
}

TEST(KeyboardTest, WaitForKeyInRejectsSilentlyWithSoundOff) {
    constexpr KeyCode enter_only[] = {key_enter};
    HeadlessSession session("xy<Enter>", /*sound_on=*/false);
    EXPECT_EQ(wait_for_key_in(enter_only), key_enter);
    EXPECT_EQ(session.tones(), Tones{});
}

TEST(KeyboardTest, PollKeyInDoesNotWait) {
    constexpr KeyCode yes[] = {'s'};
    // <CapsLock> delivers no key: at that point the keyboard is empty.
    HeadlessSession session("<CapsLock>xs", /*sound_on=*/true);
    // A known value beforehand shows that a poll that finds no key leaves last_key alone.
    last_key = 'q';
    EXPECT_EQ(poll_key_in(yes), 0);
    EXPECT_EQ(last_key, 'q');
    EXPECT_EQ(session.tones(), Tones{});
    // A rejected key is consumed and answered with the tone.
    EXPECT_EQ(poll_key_in(yes), 0);
    EXPECT_EQ(last_key, 'x');
    EXPECT_EQ(session.tones(), Tones{rejection});
    // The refused 'x' is gone, so this poll sees the 's', and accepting it adds no second tone.
    EXPECT_EQ(poll_key_in(yes), 's');
    EXPECT_EQ(last_key, 's');
    EXPECT_EQ(session.tones(), Tones{rejection});
}

TEST(KeyboardTest, CapsLockFollowsTheKeyboard) {
    HeadlessSession session("a<CapsLock>b<CapsLock>c");
    EXPECT_EQ(caps_lock_on(), 0);
    read_key();
    // The lock changes while the script is being read: this call passes <CapsLock> on its way to
    // 'b'.
    read_key();
    EXPECT_EQ(caps_lock_on(), 1);
    read_key();
    EXPECT_EQ(caps_lock_on(), 0);
}

int close_requests = 0;
void count_close_request() {
    ++close_requests;
}

TEST(KeyboardTest, CloseRequestGoesToTheHandlerAndTheWaitGoesOn) {
    close_requests = 0;
    set_close_request_handler(count_close_request);
    {
        HeadlessSession session("<0xFFFF>a<0xFFFF>");
        // One call answers the close request through the handler and then goes on waiting until it
        // has 'a'. The request itself is neither returned nor stored in last_key.
        EXPECT_EQ(read_key(), 'a');
        EXPECT_EQ(close_requests, 1);
        EXPECT_EQ(last_key, 'a');
        // A poll with only a close request waiting answers it and does not block.
        constexpr KeyCode any[] = {'a'};
        EXPECT_THROW(poll_key_in(any),
                     ScriptEnded);  // the empty script ends the run at the next look
        EXPECT_EQ(close_requests, 2);
        EXPECT_EQ(last_key, 'a');
    }
    // The handler is not tied to the session, so it is removed here, which also sets up the last
    // case.
    set_close_request_handler(nullptr);
    HeadlessSession session("<0xFFFF>b");
    EXPECT_EQ(read_key(), 'b');  // without a handler the request is ignored
    EXPECT_EQ(close_requests, 2);
}

TEST(KeyboardTest, AKeyHookTakesItsKeysAndItsPressesBeforeTheWait) {
    HeadlessSession session("a<F6><click:5,5><click:5,300><F7>b", /*sound_on=*/true);
    std::vector<KeyCode> taken;
    {
        // The hook is offered each key first and keeps those for which take_key returns true.
        // key_of_press turns a press into a key, or into 0 for a press that is not the hook's.
        const KeyHook hook({.take_key =
                                [&](KeyCode key) {
                                    if (key != key_f6 && key != key_f7) return false;
                                    taken.push_back(key);
                                    return true;
                                },
                            .key_of_press = [](int, int y) { return y < 48 ? key_f7 : 0; }});
        // F6, F7 and the press at row 5 are the hook's; 'a' is offered too but declined, so the
        // wait returns it.
        EXPECT_EQ(read_key(), 'a');
        // The press at row 300 is no key of the hook's: the wait gets it.
        InputEvent event = read_input();
        // Other pointer events may come before the press and are skipped.
        while (!event.is_key() && event.pointer.kind != PointerAction::Kind::press)
            event = read_input();
        EXPECT_FALSE(event.is_key());
        EXPECT_EQ(event.pointer.y, 300);
        EXPECT_EQ(read_key(), 'b');
        EXPECT_EQ(last_key, 'b');
    }
    // F6 was typed, the first F7 comes from the press at row 5, which is above 48, and the second
    // was typed.
    EXPECT_EQ(taken, (std::vector<KeyCode>{key_f6, key_f7, key_f7}));
    EXPECT_EQ(session.rejection_tones(), 0);
}

// A global, because the close handler is a plain function without arguments and has no other way
// to hand its key to the test.
KeyCode key_read_in_question = 0;
void read_key_in_question() {
    key_read_in_question = read_key();
}

// The quit question of the close button is a wait of its own: the hook set
// for the wait it interrupts does not take its keys.
TEST(KeyboardTest, TheQuitQuestionsKeysAreNotTheHooks) {
    HeadlessSession session("<0xFFFF><F6>a");
    set_close_request_handler(read_key_in_question);
    int taken = 0;
    {
        const KeyHook hook(
            {.take_key = [&](KeyCode) { return ++taken, true; }, .key_of_press = {}});
        // The hook takes 'a' as well, so the outer wait never gets a key and goes on until the
        // script ends.
        EXPECT_THROW(read_key(), ScriptEnded);
    }
    set_close_request_handler(nullptr);
    EXPECT_EQ(key_read_in_question, key_f6);
    EXPECT_EQ(taken, 1);  // 'a', after the question
}

TEST(KeyboardTest, TheKeysOfAnEndedHookReachTheWait) {
    HeadlessSession session("<F6>");
    {
        // This hook would take any key, but it ends with the block, before the first read.
        const KeyHook hook({.take_key = [](KeyCode) { return true; }, .key_of_press = {}});
    }
    EXPECT_EQ(read_key(), key_f6);
}

TEST(KeyboardTest, TheWaitRefreshRunsBeforeEveryWait) {
    HeadlessSession session("ab");
    int refreshes = 0;
    std::vector<int> seen;
    const WaitRefresher refresher([&] { ++refreshes; });
    seen.push_back(refreshes);
    read_key();
    seen.push_back(refreshes);
    read_key();
    seen.push_back(refreshes);
    // The refresh runs before the wait finds the script empty, so this failing read counts as the
    // third.
    EXPECT_THROW(read_key(), ScriptEnded);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(refreshes, 3);
}

TEST(BeepTest, DurationIsNarrowedToSinglePrecisionAndTruncated) {
    struct Case {
        std::uint16_t frequency;
        double seconds;
        std::string logged;
    };
    // Fractions of a millisecond are cut off, not rounded: 0.0015 s is 1.5 ms and is logged as 1.
    const Case cases[] = {
        {50, 0.1, "50 Hz 100 ms"},     {100, 1.0, "100 Hz 1000 ms"}, {440, 0.25, "440 Hz 250 ms"},
        {800, 0.251, "800 Hz 250 ms"},  // 0.251f * 1000.0f is just under 251
        {800, 0.0015, "800 Hz 1 ms"},  {200, 0.0, "200 Hz 0 ms"},
    };
    for (const auto& c : cases) {
        HeadlessSession session("", /*sound_on=*/true);
        // The result tells whether the tone sounded: 1 here, 0 with sound off.
        EXPECT_EQ(beep(c.frequency, c.seconds), 1);
        EXPECT_EQ(session.tones(), Tones{c.logged}) << c.seconds;
    }
}

TEST(BeepTest, SilentWithSoundOff) {
    HeadlessSession session("", /*sound_on=*/false);
    EXPECT_EQ(beep(100, 1.0), 0);
    reject_key();
    EXPECT_EQ(session.tones(), Tones{});
}

}  // namespace
