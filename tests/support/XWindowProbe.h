#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>

// What the X server itself holds for an SDL window, not what SDL believes: its real size and its
// pixels. Full screen without a window manager can leave the two apart (the frame is then drawn for
// a size the window does not have, and shows cropped).
class XWindowProbe {
public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };

    explicit XWindowProbe(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            display = info.info.x11.display;
            handle = info.info.x11.window;
        }
    }

    bool Ok() const { return display != nullptr; }

    // The window's size and its place on the screen, as the server has them now.
    Area Geometry() const {
        Area area;
        if (!display) {
            return area;
        }
        XSync(display, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, handle, &attributes);
        Window child = 0;
        XTranslateCoordinates(display, handle, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child);
        area.width = attributes.width;
        area.height = attributes.height;
        return area;
    }

    // A pixel of what the window shows, at a fraction of its real width and height.
    std::optional<Rgb> At(float fx, float fy) const {
        const Area area = Geometry();
        if (!display || area.width <= 0 || area.height <= 0) {
            return std::nullopt;
        }
        const int x = static_cast<int>(fx * static_cast<float>(area.width - 1));
        const int y = static_cast<int>(fy * static_cast<float>(area.height - 1));
        XImage* image = XGetImage(display, handle, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            return std::nullopt;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                   static_cast<int>(pixel & 0xFF)};
    }

private:
    Display* display = nullptr;
    Window handle = 0;
};

// Xlib's macros with common names would break code included after this header.
#undef Success
#undef None
#undef Status
#undef Bool
#undef True
#undef False
#undef Always
