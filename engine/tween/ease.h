#pragma once
// Easing curves: pure functions of the normalised time t in [0, 1], 0 at the start and 1 at the end
// (Back and Elastic overshoot on the way). A tween takes an Ease as a parameter; nothing here holds
// state.

namespace zorvik {

enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace ease {

// How far Back eases swing past their ends (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;
// Elastic: the amplitude (1 = no extra swing) and the period of one wobble, as a fraction of the
// duration. A period of 0 picks the usual one (0.3, or 0.45 for InOut).
inline constexpr float kElasticAmplitude = 1.0f;
inline constexpr float kElasticPeriod = 0.0f;

float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t, float overshoot = kBackOvershoot);
float OutBack(float t, float overshoot = kBackOvershoot);
float InOutBack(float t, float overshoot = kBackOvershoot);
float InElastic(float t, float amplitude = kElasticAmplitude, float period = kElasticPeriod);
float OutElastic(float t, float amplitude = kElasticAmplitude, float period = kElasticPeriod);
float InOutElastic(float t, float amplitude = kElasticAmplitude, float period = kElasticPeriod);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

}  // namespace ease

// The curve `ease` at t. `overshootOrAmplitude` is the Back overshoot or the Elastic amplitude and
// `period` the Elastic period; other curves ignore both. t is clamped to [0, 1].
float Evaluate(Ease ease, float t);
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period = ease::kElasticPeriod);

// The name as designers write it ("OutBack"), and back; false for an unknown name.
const char* EaseName(Ease ease);
bool ParseEase(const char* name, Ease& out);

}  // namespace zorvik
