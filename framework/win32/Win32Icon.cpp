// Icons from the program's ARGB image: a 32-bit colour bitmap whose alpha
// the system uses, and an all-zero mask that the alpha replaces.
#include "Win32Icon.h"

#include <cstring>

namespace gv {

namespace {

HICON icon_from(const IconImage& image) {
    BITMAPV5HEADER header {};
    header.bV5Size = sizeof header;
    header.bV5Width = image.width;
    header.bV5Height = -image.height; // top-down, as the image is stored
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP color =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color) return nullptr;
    std::memcpy(bits, image.argb.data(), image.argb.size() * sizeof(std::uint32_t));
    const HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
    HICON icon = nullptr;
    if (mask) {
        ICONINFO info {};
        info.fIcon = TRUE;
        info.hbmMask = mask;
        info.hbmColor = color;
        icon = CreateIconIndirect(&info); // copies both bitmaps
        DeleteObject(mask);
    }
    DeleteObject(color);
    return icon;
}

} // namespace

Win32Icons make_icons(const IconImage& image) {
    Win32Icons icons;
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() < std::size_t(image.width) * std::size_t(image.height))
        return icons;
    icons.big_icon = icon_from(image);
    // The small one at the size the system draws it, scaled by the system.
    if (icons.big_icon)
        icons.small_icon = static_cast<HICON>(CopyImage(
            icons.big_icon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    return icons;
}

void destroy_icons(Win32Icons& icons) {
    if (icons.big_icon) DestroyIcon(icons.big_icon);
    if (icons.small_icon) DestroyIcon(icons.small_icon);
    icons = {};
}

} // namespace gv
