#pragma once
// The custom mutation of the project reader's fuzz target: libFuzzer's own mutation
// (of the whole file, or of the extension block's sections alone), after which the
// block's lengths and CRC-32 are mended, so that the fuzzing gets past the CRC into the
// sections instead of stopping at it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace stavrex::fuzz {

// Sets the block's length to the bytes between its header and its CRC, shortens a
// section length that runs past the block, and writes the CRC of the block. Nothing
// happens to bytes without the block's tag.
void MendExtensionBlock(std::string& bytes);

// mutate(data, size, maxSize) mutates data in place and returns its new size (libFuzzer's
// LLVMFuzzerMutate). Returns the new size of data.
std::size_t MutateProjectFile(uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              const std::function<std::size_t(uint8_t*, std::size_t, std::size_t)>& mutate);

}  // namespace stavrex::fuzz
