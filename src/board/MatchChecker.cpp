/*
 * Asks the finder for matches and passes a non-empty batch on through the Matches event, telling
 * the caller whether there was one. It listens to the Check event from construction on.
 */
#include "board/MatchChecker.h"

#include "board/MatchFinder.h"
#include "core/ArgumentNullError.h"
#include "core/GameEvents.h"

namespace MatchCore {

MatchChecker::MatchChecker(MatchFinder* matchFinder) : matchFinder(matchFinder) {
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
    // Subscribes only after the null test, so no event can reach a checker without a finder.
    checkSubscription = ScopedSubscription(GameEvents::Check, this, &MatchChecker::OnCheck);
}

bool MatchChecker::Check() {
    std::vector<Match> matches = matchFinder->FindAll(2);
    if (matches.empty()) {
        return false;
    }
    GameEvents::Matches->Invoke(std::move(matches));
    return true;
}

}  // namespace MatchCore
