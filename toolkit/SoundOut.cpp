/*
 * Plays sounds through an opaque player made by a library whose functions are looked up by name;
 * Play loads it when needed, and a failure comes back through a static callback to the `done` of
 * the latest Play.
 */
#include "toolkit/SoundOut.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zu {

SoundOut::~SoundOut() {
    if (player_) delete_(player_);
}

// Beside the program (the build tree), else where it is installed: lib/zuhyoro
// beside the program's bin/, under whatever prefix.
bool SoundOut::Load() {
    if (player_) return true;
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& dir : {here, here + "/../lib/zuhyoro"}) {
        const QString path = dir + "/zuhyoro-sound.so";
        if (!QFileInfo::exists(path)) continue;
        library_.setFileName(path);
        if (!library_.load()) continue;
        auto make = reinterpret_cast<void* (*)()>(library_.resolve("zu_sound_new"));
        delete_ = reinterpret_cast<decltype(delete_)>(library_.resolve("zu_sound_delete"));
        play_ = reinterpret_cast<decltype(play_)>(library_.resolve("zu_sound_play"));
        stop_ = reinterpret_cast<decltype(stop_)>(library_.resolve("zu_sound_stop"));
        if (make && delete_ && play_ && stop_) {
            player_ = make();
            return true;
        }
        // The pointers just resolved are dead after this; player_ is still null, and the
        // destructor and Stop test only that.
        library_.unload();
    }
    // No failure is remembered: the next Play searches again.
    return false;
}

void SoundOut::Failed(void* self, const char* why) {
    auto* out = static_cast<SoundOut*>(self);
    if (out->done_) out->done_({Outcome::Kind::Failed, why});
}

void SoundOut::Play(const Sound& sound, std::function<void(const Outcome&)> done) {
    if (!Load()) {
        done({Outcome::Kind::Failed, "音を出す部品（zuhyoro-sound）が見つかりません。"});
        return;
    }
    // Set before the call, so that a failure reported from within it reaches this `done`, not the
    // previous sound's.
    done_ = std::move(done);
    play_(player_, sound.samples.data(), sound.samples.size(), sound.rate, &SoundOut::Failed, this);
}

void SoundOut::Stop() {
    if (player_) stop_(player_);
}

}  // namespace zu
