/*
 * Appends mesh commands, reusing only the last one, since merging past another command would
 * change the back-to-front order.
 */
#include "engine/render/DrawList.h"

namespace eng {

DrawCommand& DrawList::Mesh(int page, const void* source) {
  if (!commands.empty() && commands.back().kind == DrawCommand::Kind::Mesh && commands.back().page == page &&
      commands.back().vertices.size() < 60000)
    return commands.back();
  DrawCommand c;
  c.kind = DrawCommand::Kind::Mesh;
  c.page = page;
  c.source = source;
  commands.push_back(std::move(c));
  // The reference holds only until commands grows again.
  return commands.back();
}

}  // namespace eng
