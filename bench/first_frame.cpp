// Starts a program on the X display in $DISPLAY and prints the milliseconds from its
// exec until its first window is mapped and painted, and its peak resident memory in
// KiB at that moment: "<ms> <KiB>". Painting is seen from outside, through the X
// Damage extension, so the program under measurement needs no hook of any kind: the
// first damage report on a mapped top-level window whose pixels are no longer all black
// is its first frame (a window the server has only mapped shows the black root beneath
// it; a bare window's first frame may be all one other colour).
//
// Usage: vorl_first_frame <program>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(20);

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// VmHWM from /proc/<pid>/status: the highest resident set size so far, in KiB.
long PeakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Whether the window's pixels hold anything but black, that is, something was drawn.
bool ShowsDrawing(xcb_connection_t* connection, xcb_window_t window)
{
    const auto geometry = Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry) return false;
    const auto image = Own(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    if (!image) return false;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    const int pixel = 4;
    const std::uint8_t black[3] = {0, 0, 0};
    for (int at = 0; at + pixel <= length; at += pixel) {
        if (std::memcmp(black, data + at, 3) != 0) return true;
    }
    return false;
}

pid_t Spawn(const char* program)
{
    pid_t pid = 0;
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) != 0) return -1;
    return pid;
}

void Stop(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program>\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::fprintf(stderr, "the display has no Damage extension\n");
        return 1;
    }
    Own(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const std::uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;

    // Drawing into any window damages the root, so one damage object there misses no
    // frame, however soon after mapping the program paints.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
    Own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const auto started = Clock::now();
    const pid_t pid = Spawn(argv[1]);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 1;
    }

    std::set<xcb_window_t> mapped;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() - started < kTimeout) {
        xcb_generic_event_t* raw = xcb_poll_for_event(connection);
        if (!raw) {
            if (xcb_connection_has_error(connection)) break;
            ::poll(&watched, 1, 100);
            continue;
        }
        const auto event = Own(raw);
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (!map->override_redirect) mapped.insert(map->window);
        } else if (type == damageNotify) {
            const auto painted = Clock::now();
            const long peakKib = PeakResidentKib(pid);
            xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection);
            for (const xcb_window_t window : mapped) {
                if (!ShowsDrawing(connection, window)) continue;
                const double ms = std::chrono::duration<double, std::milli>(painted - started).count();
                std::printf("%.2f %ld\n", ms, peakKib);
                Stop(pid);
                xcb_disconnect(connection);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "no painted window within %lld s\n", static_cast<long long>(kTimeout.count()));
    Stop(pid);
    xcb_disconnect(connection);
    return 1;
}
