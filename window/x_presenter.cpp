#include "window/x_presenter.h"

#include <SDL.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <optional>

// Last: with X11 this brings in Xlib's headers and their macros.
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include "window/x_window.h"
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <xcb/shm.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

bool attach_refused = false;

int note_attach_error(Display*, XErrorEvent*) {
    attach_refused = true;
    return 0;
}

}  // namespace

struct XPresenter::State {
    Display* display = nullptr;
    xcb_connection_t* connection = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    bool sharing_refused = false;  // no MIT-SHM, or the server could not attach
    XShmSegmentInfo segment{};
    XImage* shared_image = nullptr;
    SDL_Surface* shared_surface = nullptr;  // over shared_image's pixels
};

std::unique_ptr<XPresenter> XPresenter::create(SDL_Window* window) {
    // With framebuffer acceleration asked for (the environment's
    // SDL_FRAMEBUFFER_ACCELERATION) SDL shows the surface through a renderer
    // of its own, which only SDL's update presents.
    if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_FALSE) == SDL_TRUE)
        return nullptr;
    const std::optional<XWindowOf> x = x_window_of(window);
    if (!x) return nullptr;
    auto state = std::make_unique<State>();
    state->display = x->display;
    state->connection = XGetXCBConnection(state->display);
    state->window = x->window;
    // SDL's framebuffer has the window visual's format: the images put
    // below describe the same pixels to the server.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(state->display, state->window, &attributes) == 0) return nullptr;
    state->visual = attributes.visual;
    state->depth = attributes.depth;
    if (state->depth != 24 && state->depth != 32) return nullptr;
    state->gc = XCreateGC(state->display, state->window, 0, nullptr);
    if (state->gc == nullptr) return nullptr;
    state->sharing_refused = XShmQueryExtension(state->display) == False;
    return std::unique_ptr<XPresenter>(new XPresenter(std::move(state)));
}

XPresenter::XPresenter(std::unique_ptr<State> state) : state_(std::move(state)) {}

XPresenter::~XPresenter() {
    // Before the window and its display go: SDL closes the display itself.
    release_shared_framebuffer();
    XFreeGC(state_->display, state_->gc);
    XFlush(state_->display);
}

void XPresenter::release_shared_framebuffer() {
    State& s = *state_;
    if (s.shared_image == nullptr) return;
    SDL_FreeSurface(s.shared_surface);
    s.shared_surface = nullptr;
    // The server detaches after the puts sent before; the segment, already
    // marked for removal, goes once neither side has it attached.
    XShmDetach(s.display, &s.segment);
    s.shared_image->data = nullptr;  // not Xlib's to free
    XDestroyImage(s.shared_image);
    s.shared_image = nullptr;
    shmdt(s.segment.shmaddr);
    s.segment = {};
}

SDL_Surface* XPresenter::shared_framebuffer(int width, int height) {
    State& s = *state_;
    if (s.sharing_refused || width <= 0 || height <= 0) return nullptr;
    if (s.shared_image != nullptr && s.shared_image->width == width &&
        s.shared_image->height == height)
        return s.shared_surface;
    release_shared_framebuffer();
    XImage* image = XShmCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap,
                                    nullptr, &s.segment, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height));
    if (image == nullptr || image->bits_per_pixel != 32) {
        if (image != nullptr) XDestroyImage(image);
        s.sharing_refused = true;
        return nullptr;
    }
    const auto bytes = static_cast<std::size_t>(image->bytes_per_line) *
                       static_cast<std::size_t>(height);
    s.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* memory = s.segment.shmid < 0 ? reinterpret_cast<void*>(-1)
                                       : shmat(s.segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        if (s.segment.shmid >= 0) shmctl(s.segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        s.segment = {};
        s.sharing_refused = true;
        return nullptr;
    }
    s.segment.shmaddr = image->data = static_cast<char*>(memory);
    s.segment.readOnly = False;
    // A server elsewhere (or in another IPC namespace) refuses the segment
    // with an error: waited for here, once, and taken as "no sharing".
    XSync(s.display, False);
    attach_refused = false;
    const XErrorHandler previous = XSetErrorHandler(note_attach_error);
    const bool attached = XShmAttach(s.display, &s.segment) != False;
    XSync(s.display, False);
    XSetErrorHandler(previous);
    // Removed now, freed when both sides have detached (even if the program dies).
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    if (!attached || attach_refused) {
        image->data = nullptr;
        XDestroyImage(image);
        shmdt(memory);
        s.segment = {};
        s.sharing_refused = true;
        return nullptr;
    }
    s.shared_image = image;
    const Uint32 format = SDL_MasksToPixelFormatEnum(
        32, static_cast<Uint32>(s.visual->red_mask), static_cast<Uint32>(s.visual->green_mask),
        static_cast<Uint32>(s.visual->blue_mask), 0);
    s.shared_surface = format == SDL_PIXELFORMAT_UNKNOWN
                           ? nullptr
                           : SDL_CreateRGBSurfaceWithFormatFrom(image->data, width, height, 32,
                                                                image->bytes_per_line, format);
    if (s.shared_surface == nullptr) {
        release_shared_framebuffer();
        s.sharing_refused = true;
    }
    return s.shared_surface;
}

bool XPresenter::present(const SDL_Surface& framebuffer, const SDL_Rect* rects, int count) {
    State& s = *state_;
    if (framebuffer.format->BytesPerPixel != 4 || framebuffer.pixels == nullptr) return false;
    const bool shared = &framebuffer == s.shared_surface;
    // An image header over SDL's framebuffer memory, as SDL's own would be.
    XImage image{};
    if (!shared) {
        image.width = framebuffer.w;
        image.height = framebuffer.h;
        image.xoffset = 0;
        image.format = ZPixmap;
        image.data = static_cast<char*>(framebuffer.pixels);
        image.byte_order = ImageByteOrder(s.display);
        image.bitmap_unit = BitmapUnit(s.display);
        image.bitmap_bit_order = BitmapBitOrder(s.display);
        image.bitmap_pad = 32;
        image.depth = s.depth;
        image.bytes_per_line = framebuffer.pitch;
        image.bits_per_pixel = 32;
        image.red_mask = s.visual->red_mask;
        image.green_mask = s.visual->green_mask;
        image.blue_mask = s.visual->blue_mask;
        if (XInitImage(&image) == 0) return false;
    }
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        const int x1 = std::max(r.x, 0);
        const int y1 = std::max(r.y, 0);
        const int x2 = std::min(r.x + r.w, framebuffer.w);
        const int y2 = std::min(r.y + r.h, framebuffer.h);
        if (x1 >= x2 || y1 >= y2) continue;
        const auto w = static_cast<unsigned>(x2 - x1);
        const auto h = static_cast<unsigned>(y2 - y1);
        if (shared)
            xcb_shm_put_image(s.connection, static_cast<xcb_drawable_t>(s.window),
                              static_cast<xcb_gcontext_t>(XGContextFromGC(s.gc)),
                              static_cast<std::uint16_t>(s.shared_image->width),
                              static_cast<std::uint16_t>(s.shared_image->height),
                              static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1),
                              static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h),
                              static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                              static_cast<std::uint8_t>(s.depth), XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                              static_cast<xcb_shm_seg_t>(s.segment.shmseg), 0);
        else
            XPutImage(s.display, s.window, s.gc, &image, x1, y1, x1, y1, w, h);
    }
    // Sent now, without waiting for the server: it runs them in order. The
    // shared image's puts go through the connection's XCB side, which Xlib
    // hands any requests it holds first, so the order stays; XCB's flush
    // does not read the socket afterwards, as Xlib's does each time.
    if (shared)
        xcb_flush(s.connection);
    else
        XFlush(s.display);
    return true;
}

#else

struct XPresenter::State {};

std::unique_ptr<XPresenter> XPresenter::create(SDL_Window*) {
    return nullptr;
}
XPresenter::XPresenter(std::unique_ptr<State> state) : state_(std::move(state)) {}
XPresenter::~XPresenter() = default;
void XPresenter::release_shared_framebuffer() {}
SDL_Surface* XPresenter::shared_framebuffer(int, int) {
    return nullptr;
}
bool XPresenter::present(const SDL_Surface&, const SDL_Rect*, int) {
    return false;
}

#endif

}  // namespace platform
