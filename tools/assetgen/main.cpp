// Generates the game's sprites, sounds, music and animation sets into an
// assets folder. The output depends only on this program: no clock, no
// randomness beyond fixed seeds. Usage: storeys_assetgen <assets folder>
#include <cstdio>

#include "AnimationSets.h"
#include "AssetSink.h"
#include "CharacterSprites.h"
#include "EffectSprites.h"
#include "IconSprites.h"
#include "LevelSprites.h"
#include "Music.h"
#include "Palette.h"
#include "Readme.h"
#include "SoundEffects.h"
#include "UiSprites.h"
#include "WeaponSprites.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    using namespace assetgen;
    AssetSink sink(argv[1]);
    generateCharacterSprites(sink, {"player", palette::playerJacket, palette::playerJacketShade, palette::playerHair,
                                    palette::playerPants});
    generateCharacterSprites(sink, {"enemy", palette::enemySuit, palette::enemySuitShade, palette::enemyHair,
                                    palette::enemyPants});
    generateWeaponSprites(sink);
    generateEffectSprites(sink);
    generateLevelSprites(sink);
    generateUiSprites(sink);
    generateIconSprites(sink);
    generateSoundEffects(sink);
    generateMusic(sink);
    generateAnimationSets(sink);
    generateReadmes(sink);

    for (const std::string& e : sink.errors()) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!sink.errors().empty()) return 1;
    std::printf("assetgen: wrote %zu files to %s\n", sink.entries().size(), argv[1]);
    return 0;
}
