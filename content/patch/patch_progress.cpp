// Counts are clamped where they are read, so a server that sends more than it listed cannot push the
// bar past its end.
#include "content/patch/patch_progress.h"

#include <algorithm>

#include "engine/text/number_format.h"
#include "engine/text/text_format.h"

namespace content {

void PatchProgress::Reset(std::int64_t total) {
    total_ = std::max<std::int64_t>(0, total);
    finished_ = fileSize_ = fileBytes_ = 0;
}

void PatchProgress::BeginFile(std::int64_t size) {
    fileSize_ = std::max<std::int64_t>(0, size);
    fileBytes_ = 0;
}

void PatchProgress::SetFileBytes(std::int64_t bytes) { fileBytes_ = std::clamp<std::int64_t>(bytes, 0, fileSize_); }

void PatchProgress::CompleteFile() {
    finished_ += fileSize_;
    fileSize_ = fileBytes_ = 0;
}

void PatchProgress::AbortFile() { fileBytes_ = 0; }

std::int64_t PatchProgress::done() const { return std::min(total_, finished_ + fileBytes_); }

double PatchProgress::Percent() const {
    if (total_ <= 0) return 100.0;
    return std::clamp(static_cast<double>(done()) * 100.0 / static_cast<double>(total_), 0.0, 100.0);
}

std::string PatchSizeText(std::int64_t bytes) {
    const double kb = static_cast<double>(bytes) / 1024.0;
    if (kb >= 1024.0) return engine::FormatText("{0} MB", engine::FormatNumber(kb / 1024.0, "0.00"));
    return engine::FormatText("{0} KB", engine::FormatNumber(kb, "##0.00"));
}

}  // namespace content
