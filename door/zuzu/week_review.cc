#include "door/zuzu/week_review.h"

namespace kz {

void WeekReview(Door&) {}  // placeholder until the review exists

}  // namespace kz
