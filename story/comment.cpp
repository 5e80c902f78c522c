/*
 * Registers the note's text for reflection under the name "text".
 */
#include "story/comment.h"

void Comment::reflect(engine::Reflect<Comment>& r) {
    r.field<&Comment::text>("text");
}
