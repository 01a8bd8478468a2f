// png-stats FILE: prints "WIDTH HEIGHT COLOURS CENTRE" for a PNG file: COLOURS is the number of
// distinct colours (counted up to 4096), CENTRE the centre pixel as rrggbb. Used by scripts/window-smoke to
// tell a drawn frame from a blank one.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <unordered_set>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png-stats FILE.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png-stats: cannot read %s (%s)\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        std::fprintf(stderr, "png-stats: cannot convert %s (%s)\n", argv[1], SDL_GetError());
        return 1;
    }
    std::unordered_set<Uint32> colours;
    for (int y = 0; y < s->h && colours.size() < 4096; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && colours.size() < 4096; ++x) colours.insert(row[x]);
    }
    Uint32 centre = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                    (s->h / 2) * s->pitch)[s->w / 2];
    std::printf("%d %d %zu %06x\n", s->w, s->h, colours.size(), unsigned(centre & 0xFFFFFF));
    SDL_FreeSurface(s);
    return 0;
}
