// The byte count of a patch pass: the total to download, what finished files add, and the running
// file's share (never more than its listed size). A file adds its size once, when it is accepted; a
// failed or retried transfer adds nothing. A pass with nothing to download is complete (100 %).
#pragma once

#include <cstdint>
#include <string>

namespace content {

class PatchProgress {
public:
    void Reset(std::int64_t total);
    // A transfer of a file of `size` bytes begins (again); its share starts at 0.
    void BeginFile(std::int64_t size);
    // Bytes of the running file on disk so far (a resumed part included).
    void SetFileBytes(std::int64_t bytes);
    // The running file was accepted: its whole size counts.
    void CompleteFile();
    // The running transfer failed: its share is dropped.
    void AbortFile();

    std::int64_t total() const { return total_; }
    // Finished files plus the running file's share.
    std::int64_t done() const;
    // 0…100; 100 when the total is 0.
    double Percent() const;

private:
    std::int64_t total_ = 0;
    std::int64_t finished_ = 0;
    std::int64_t fileSize_ = 0;
    std::int64_t fileBytes_ = 0;
};

// The size as the popup and the progress label show it: "1.50 MB" from 1024 KB up ("0.00"), else
// "500.00 KB" ("##0.00").
std::string PatchSizeText(std::int64_t bytes);

}  // namespace content
