#include "logic/board/MatchChecker.h"

#include "logic/board/MatchFinder.h"
#include "logic/core/ArgumentNullError.h"
#include "logic/core/RunContext.h"

namespace MatchCore {

MatchChecker::MatchChecker(MatchFinder* matchFinder) : matchFinder(matchFinder) {
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
    checkSubscription = ScopedSubscription(RunContext::Current().Events.Check, this, &MatchChecker::OnCheck);
}

bool MatchChecker::Check() {
    std::vector<Match> matches = matchFinder->FindAll(2);
    if (matches.empty()) {
        return false;
    }
    RunContext::Current().Events.Matches->Invoke(std::move(matches));
    return true;
}

}  // namespace MatchCore
