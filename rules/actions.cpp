// The handlers. The amounts are read back from the label texts every time:
// the labels are the only store of the position.
#include "actions.h"

#include "labeltext.h"

#include <algorithm>

namespace {

// The capacities as the handlers' arithmetic uses them. All the oil there
// is: the largest starts full and no pour loses any.
constexpr std::int16_t kSmallestFull = kCapacity[SmallestFlask];
constexpr std::int16_t kMiddleFull = kCapacity[MiddleFlask];
constexpr double kAllTheOil = kCapacity[LargestFlask];

double amountOf(const Controls &controls, FlaskIndex i)
{
    return numberFromText(controls.amountText(i));
}

// An amount the pour knows outright: a full or empty flask, a known rest.
void writeConstantAmount(Controls &controls, FlaskIndex i, std::int16_t litres)
{
    controls.setAmountText(i, textFromConstant(litres));
}

// An amount worked out as a sum or difference of what the labels held.
void writeCalculatedAmount(Controls &controls, FlaskIndex i, double litres)
{
    controls.setAmountText(i, textFromCalculation(litres));
}

// Shows the new amounts of the pour's two flasks. Both texts are read before
// either picture changes, and the pictures change in FlaskIndex order
// whichever way the pour went.
void refreshPictures(Controls &controls, FlaskIndex one, FlaskIndex other)
{
    const FlaskIndex lower = std::min(one, other);
    const FlaskIndex higher = std::max(one, other);
    const int lowerAmount = pictureIndexFromText(controls.amountText(lower));
    const int higherAmount = pictureIndexFromText(controls.amountText(higher));
    controls.ShowFlaskAmount(lower, lowerAmount);
    controls.ShowFlaskAmount(higher, higherAmount);
}

// The last write of every pour; the referee runs inside it.
void countPour(Controls &controls)
{
    const double count = numberFromText(controls.moveCountText());
    controls.setMoveCountText(textFromCalculation(checkedSum(count, 1)));
}

// The largest flask always takes all of the source: the three amounts add up
// to its capacity.
void pourIntoLargest(Controls &controls, FlaskIndex source)
{
    controls.setTooManyPoursVisible(false);
    const double largest = amountOf(controls, LargestFlask);
    const double poured = amountOf(controls, source);
    writeCalculatedAmount(controls, LargestFlask, checkedSum(largest, poured));
    writeConstantAmount(controls, source, 0);
    refreshPictures(controls, LargestFlask, source);
    countPour(controls);
}

// Decided by the source's amount s, then by the smallest flask's amount c.
// With the amounts adding up to 10, this is the pour rule.
void pourIntoSmallest(Controls &controls, FlaskIndex source)
{
    controls.setTooManyPoursVisible(false);
    const double s = amountOf(controls, source);
    const double c = amountOf(controls, SmallestFlask);
    // Amounts are whole litres: more than 2 is enough to fill the smallest
    // whatever it holds.
    const bool sourceFillsSmallest = s > kSmallestFull - 1;
    if (sourceFillsSmallest) {
        // A full smallest (c = 3) takes nothing.
        if (c == 0 || c == 1 || c == 2) {
            const double room = kSmallestFull - c;
            writeConstantAmount(controls, SmallestFlask, kSmallestFull);
            writeCalculatedAmount(controls, source, checkedDifference(s, room));
        }
    } else if (s == 2 || s == 1) {
        // The source runs dry or the smallest fills: fixed results, by the
        // row of s and the column of c.
        struct After {
            std::int16_t smallest, source;
        };
        static constexpr After kLittleLeft[2][3] = {
            {{2, 0}, {3, 0}, {3, 1}}, // s = 2; c = 0, 1, 2
            {{1, 0}, {2, 0}, {3, 0}}, // s = 1; c = 0, 1, 2
        };
        const int row = s == 2 ? 0 : 1;
        for (int column = 0; column < 3; ++column)
            if (c == column) {
                writeConstantAmount(controls, SmallestFlask, kLittleLeft[row][column].smallest);
                writeConstantAmount(controls, source, kLittleLeft[row][column].source);
            }
    }
    refreshPictures(controls, source, SmallestFlask);
    countPour(controls);
}

} // namespace

void pourLargestIntoSmallest(Controls &controls)
{
    pourIntoSmallest(controls, LargestFlask);
}

// The largest and the middle flask together hold at least 7 litres (the
// smallest holds at most 3), so the middle flask always ends up full.
void pourLargestIntoMiddle(Controls &controls)
{
    controls.setTooManyPoursVisible(false);
    const double c = amountOf(controls, SmallestFlask);
    // Once the middle is full, the largest and the smallest share the rest.
    constexpr double kBesideFullMiddle = kAllTheOil - kMiddleFull;
    writeConstantAmount(controls, MiddleFlask, kMiddleFull);
    writeCalculatedAmount(controls, LargestFlask, checkedDifference(kBesideFullMiddle, c));
    refreshPictures(controls, LargestFlask, MiddleFlask);
    countPour(controls);
}

void pourSmallestIntoLargest(Controls &controls)
{
    pourIntoLargest(controls, SmallestFlask);
}

// Decided by the largest flask's amount a: with the amounts adding up to 10,
// the middle and the smallest together hold 10 - a. Where that fits the
// middle (a of 3 or more, in whole litres) the smallest empties into it;
// otherwise the middle fills and the smallest keeps 3 - a.
void pourSmallestIntoMiddle(Controls &controls)
{
    controls.setTooManyPoursVisible(false);
    const double a = amountOf(controls, LargestFlask);
    const bool middleTakesAll = a > kAllTheOil - kMiddleFull - 1;
    if (middleTakesAll) {
        writeCalculatedAmount(controls, MiddleFlask, checkedDifference(kAllTheOil, a));
        writeConstantAmount(controls, SmallestFlask, 0);
    } else if (a == 2) {
        writeConstantAmount(controls, MiddleFlask, kMiddleFull);
        writeConstantAmount(controls, SmallestFlask, 1);
    } else if (a == 1) {
        writeConstantAmount(controls, MiddleFlask, kMiddleFull);
        writeConstantAmount(controls, SmallestFlask, 2);
    } else {
        writeConstantAmount(controls, MiddleFlask, kMiddleFull);
        writeConstantAmount(controls, SmallestFlask, kSmallestFull);
    }
    refreshPictures(controls, MiddleFlask, SmallestFlask);
    countPour(controls);
}

void pourMiddleIntoSmallest(Controls &controls)
{
    pourIntoSmallest(controls, MiddleFlask);
}

void pourMiddleIntoLargest(Controls &controls)
{
    pourIntoLargest(controls, MiddleFlask);
}

// The start pictures are constants, not read from the labels; the count is
// written last so that the referee judges the start position.
void startAgain(Controls &controls)
{
    controls.ShowFlaskAmount(LargestFlask, kStartAmounts[LargestFlask]);
    controls.ShowFlaskAmount(MiddleFlask, kStartAmounts[MiddleFlask]);
    controls.ShowFlaskAmount(SmallestFlask, kStartAmounts[SmallestFlask]);
    for (FlaskIndex i : kAllFlasks)
        writeConstantAmount(controls, i, static_cast<std::int16_t>(kStartAmounts[i]));
    controls.setMoveCountText(textFromConstant(0));
}

void exitGame(Controls &controls)
{
    controls.endProgram();
}

// The limit test is an equality: once a 13th pour leaves a flask at the goal
// amount, the count runs past 13 and the limit stays off until start-again.
void referee(Controls &controls)
{
    const double largest = amountOf(controls, LargestFlask);
    const double middle = amountOf(controls, MiddleFlask);
    if (largest != kGoalAmount && middle != kGoalAmount) {
        const double count = numberFromText(controls.moveCountText());
        if (count == kMoveLimit) {
            controls.setTooManyPoursVisible(true);
            controls.pressStartAgain();
        }
        controls.setSuccessVisible(false);
    } else {
        controls.setSuccessVisible(largest == kGoalAmount && middle == kGoalAmount);
    }
}
