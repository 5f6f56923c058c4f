#pragma once

#include "EmbeddedFile.h"
#include "PictureDecoder.h"
#include "PictureSource.h"
#include "WindowSystem.h"

#include <map>
#include <memory>
#include <span>
#include <string>

namespace gv {

// The pictures built into the program, found by asset name (the file name
// without its extension), each decoded once on first use and shared by every
// control that shows it. A picture also built in decoded is shown from the
// program's own memory, with nothing decoded or copied.
class AssetStore final : public PictureSource {
public:
    AssetStore(std::span<const EmbeddedFile> files, const PictureDecoder& decoder,
               std::span<const EmbeddedPicture> decoded = {})
        : m_files(files)
        , m_decoded(decoded)
        , m_decoder(decoder) {}

    ErrorOr<const Bitmap*> picture(std::string_view name) override;
    ErrorOr<const std::vector<IconImage>*> icon(std::string_view name) override;

    // The embedded file holding an asset, or null.
    const EmbeddedFile* file(std::string_view name) const;
    std::span<const EmbeddedFile> files() const { return m_files; }

private:
    std::span<const EmbeddedFile> m_files;
    std::span<const EmbeddedPicture> m_decoded;
    const PictureDecoder& m_decoder;
    std::map<std::string, std::unique_ptr<Bitmap>, std::less<>> m_pictures;
    std::map<std::string, std::vector<IconImage>, std::less<>> m_icons;
};

} // namespace gv
