// Registration of the component types of content/music_download/.
#include "content/music_download/music_download_components.h"

#include "content/music_download/ui_music_download_popup.h"
#include "content/music_download/ui_total_music_download_popup.h"

namespace content {

// Registers both popups under the type names that templates use; a template naming either one
// needs this call made on its registry first.
void RegisterMusicDownloadComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIMusicDownloadPopup>("UIMusicDownloadPopup");
    registry.Register<UITotalMusicDownloadPopup>("UITotalMusicDownloadPopup");
}

}  // namespace content
