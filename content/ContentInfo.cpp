// The content library: authored data and the builders of the game's scenes.
namespace content {
int ContentRevision() { return 1; }
}  // namespace content
