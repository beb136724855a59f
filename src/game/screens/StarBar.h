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

// A bar that fills with the score, with stars that light up at their thresholds and stay lit.
class StarBar : public Engine::Component {
public:
    Engine::Image* back = nullptr;
    int maxScore = 100;
    std::vector<FillImage> stars;

    void OnScoreChanged(const int& score) { Fill(score); }
    void Fill(int score);

protected:
    void Awake() override;
    void OnDestroy() override { subscription.Reset(); }

private:
    ScopedSubscription subscription;
};
