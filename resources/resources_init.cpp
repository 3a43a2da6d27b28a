// Keeps the resource library non-empty; the resources themselves are registered
// by the object files that qt_add_resources generates.
namespace stavrex {
int resourcesLinked() { return 1; }
}  // namespace stavrex
