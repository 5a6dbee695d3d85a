// Launch to first painted frame, seen from outside the program: starts the
// program on the X server of $DISPLAY and watches the server, not the
// program. The clock starts just before the program is started and stops at
// the first X Damage report on screen after one of its windows was mapped:
// the first pixels the user sees of it. The program is then left until its
// drawing has been quiet for a moment, ended, and its peak memory read.
// Prints one line: microseconds to the first frame, peak resident KiB.
//   first_frame PROGRAM [ARGUMENT...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long the drawing must be quiet after the first frame, and the longest
// wait for the first frame.
constexpr int QuietMs = 300;
constexpr int FirstFrameTimeoutMs = 20000;

long long NowUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Waits for the next event, at most `timeoutMs`; null when none came.
Reply<xcb_generic_event_t> NextEvent(xcb_connection_t* x, int timeoutMs) {
    if (xcb_generic_event_t* queued = xcb_poll_for_event(x)) return Reply<xcb_generic_event_t>(queued);
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return nullptr;
    return Reply<xcb_generic_event_t>(xcb_poll_for_event(x));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    Reply<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;

    // The root's damage covers every window on it; its children's maps tell
    // when the program's window comes up.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &events);
    const xcb_damage_damage_t onScreen = xcb_generate_id(x);
    xcb_damage_create(x, onScreen, root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // all of the above is in place

    const long long start = NowUs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("first_frame: cannot start the program");
        _exit(127);
    }

    bool mapped = false;
    long long firstFrame = -1;
    long long deadline = start + FirstFrameTimeoutMs * 1000LL;
    for (;;) {
        const long long now = NowUs();
        if (now >= deadline) break;
        Reply<xcb_generic_event_t> event = NextEvent(x, static_cast<int>((deadline - now) / 1000) + 1);
        if (!event) continue;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY) {
            mapped = true;
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            // Taken away, so that the next drawing is reported again.
            xcb_damage_subtract(x, onScreen, XCB_NONE, XCB_NONE);
            xcb_flush(x);
            if (!mapped) continue;
            const long long at = NowUs();
            if (firstFrame < 0) firstFrame = at - start;
            deadline = at + QuietMs * 1000LL;
        }
    }

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(x);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "first_frame: %s ended with status %d\n", argv[1], WEXITSTATUS(status));
        return 1;
    }
    if (firstFrame < 0) {
        std::fprintf(stderr, "first_frame: no frame of %s came within %d ms\n", argv[1], FirstFrameTimeoutMs);
        return 1;
    }
    std::printf("%lld %ld\n", firstFrame, usage.ru_maxrss);
    return 0;
}
