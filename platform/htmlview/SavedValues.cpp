/*
 * Answers case-blind membership tests over the saved values, through a folded set built on the
 * first call.
 */
#include "htmlview/SavedValues.h"

namespace htmlview {

bool SavedValues::contains(const QString& text) const
{
    // Only the first call builds the set; later calls reuse it.
    if (!folded_) {
        folded_.emplace();
        folded_->reserve(values_.size());
        for (const QString& value : values_)
            folded_->insert(value.toCaseFolded());
    }
    return folded_->contains(text.toCaseFolded());
}

} // namespace htmlview
