#include "logic/board/MatchChecker.h"

#include "logic/board/MatchFinder.h"
#include "logic/util/ArgumentNullError.h"

namespace MatchCore {

MatchChecker::MatchChecker(RunContext& run, MatchFinder* matchFinder) : run(run), matchFinder(matchFinder) {
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
}

bool MatchChecker::Check() {
    std::vector<Match> matches = matchFinder->FindAll(2);
    if (matches.empty()) {
        return false;
    }
    run.Events.Matches->Invoke(std::move(matches));
    return true;
}

}  // namespace MatchCore
