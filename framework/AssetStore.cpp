/*
 * Resolves asset names to pictures and icons, each kept in a map once found, so later asks return
 * the same pointer. A picture is looked for in the cache, then among the pre-decoded pictures,
 * then decoded from the embedded file; an icon skips the pre-decoded step.
 */
#include "AssetStore.h"

namespace gv {

const EmbeddedFile* AssetStore::file(std::string_view name) const {
    for (const EmbeddedFile& f : m_files) {
        // With no dot, rfind gives npos and substr keeps the whole name, so "logo.png" and "logo"
        // both answer "logo"; the first match wins.
        auto dot = f.name.rfind('.');
        if (f.name.substr(0, dot) == name) return &f;
    }
    return nullptr;
}

ErrorOr<const Bitmap*> AssetStore::picture(std::string_view name) {
    // The transparent comparator lets a string_view be looked up without building a string.
    if (auto it = m_pictures.find(name); it != m_pictures.end()) return it->second.get();
    for (const EmbeddedPicture& d : m_decoded) {
        if (d.name != name) continue;
        // A 4 x 3 picture must carry exactly 12 pixels.
        if (d.width <= 0 || d.height <= 0 || d.pixels.size() != std::size_t(d.width) * std::size_t(d.height))
            return Status::failure("picture " + std::string(name) +
                                   " is built in with the wrong number of pixels");
        // Handed out const only: nothing writes to the program's own memory.
        auto& slot = m_pictures[std::string(name)];
        slot =
            std::make_unique<Bitmap>(Bitmap::over(const_cast<Rgb*>(d.pixels.data()), { d.width, d.height }));
        return slot.get();
    }
    const EmbeddedFile* f = file(name);
    if (!f) return Status::failure("no picture named " + std::string(name));
    // A failure is not cached, so the next ask decodes again.
    auto decoded = m_decoder.picture(f->bytes);
    if (!decoded) return Status::failure("picture " + std::string(name) + ": " + decoded.error());
    auto& slot = m_pictures[std::string(name)];
    slot = std::make_unique<Bitmap>(decoded.release_value());
    return slot.get();
}

ErrorOr<const std::vector<IconImage>*> AssetStore::icon(std::string_view name) {
    if (auto it = m_icons.find(name); it != m_icons.end()) return &it->second;
    const EmbeddedFile* f = file(name);
    if (!f) return Status::failure("no icon named " + std::string(name));
    auto images = m_decoder.icon(f->bytes);
    if (!images) return Status::failure("icon " + std::string(name) + ": " + images.error());
    // Windows take the first image: a decoder that answers with none has failed.
    if (images.value().empty())
        return Status::failure("icon " + std::string(name) + ": an icon with no image");
    // std::map elements stay put on later insertions, so the returned pointer stays valid.
    return &(m_icons[std::string(name)] = images.release_value());
}

} // namespace gv
