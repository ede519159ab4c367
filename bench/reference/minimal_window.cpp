// The plain SDL2 program for the keys the window benchmark types: a
// 640 x 480 window drawn into its own framebuffer like the editor's, asleep
// in SDL_WaitEvent, and for every key pressed one small rectangle repainted
// and sent to the display with SDL's own update. Its CPU time per key is
// what SDL costs a program that does the obvious thing; the editor's figure
// stands beside it. The window is named as the editor's, so that the same
// benchmark finds it; the arguments are ignored.
#include <SDL.h>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("Marbeta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) return 1;
    SDL_UpdateWindowSurface(window);
    SDL_StartTextInput();
    Uint8 shade = 0;
    for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) break;
        if (event.type != SDL_KEYDOWN) continue;
        shade = static_cast<Uint8>(shade + 16);
        SDL_Rect cell{0, 0, 160, 16};
        SDL_FillRect(surface, &cell, SDL_MapRGB(surface->format, shade, shade, shade));
        SDL_UpdateWindowSurfaceRects(window, &cell, 1);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
