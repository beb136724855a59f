#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/services/Events.h"

// One star of the bar: it lights up once score / maxScore exceeds its threshold.
struct FillImage {
    Engine::Image* Image = nullptr;
    float Score = 0;
};

class RunContext;

// A bar that fills with the score, with stars that light up at their thresholds and stay lit, each
// with a little pop and a sound. Stars count only on a won level: when the level is lost the lit
// stars go out again (the bar keeps its fill), so the bar never shows stars the lose panel does not
// give.
class StarBar : public Engine::Component {
public:
    explicit StarBar(RunContext& run) : run(run) {}

    Engine::Image* back = nullptr;
    int maxScore = 100;
    std::vector<FillImage> stars;
    float popScale = 1.45f;
    float popSeconds = 0.3f;

    void OnScoreChanged(const int& score) { Fill(score); }
    void Fill(int score);
    // How many stars show lit now.
    int LitStars() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLose();

    bool lost = false;
    ScopedSubscription subscription;
    ScopedSubscription loseSubscription;

    RunContext& run;
};
