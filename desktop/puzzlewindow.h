// The puzzle's one window: builds the controls from the design table, does
// the control operations for the rules and what the game shows and says
// (FrontEnd), and translates Qt's events into the game's calls (Game).
//
// The arrows follow the game's pointer rule (arrowChangeFor). Qt tells the
// window the control that gets a move: a pour button reports its moves,
// with or without a mouse button held (PourButton); the window's own moves
// are those over its bare surface (PuzzleWindow::mouseMoveEvent). The other
// controls change nothing by the rule, and Qt does not even report them:
// labels and image boxes keep their moves (WA_NoMousePropagation), and a
// button keeps the moves of a drag that started on it (FaceButton). Hidden
// controls, the arrows among them, let moves through to whatever lies
// below.
#pragma once

#include "designedge.h"
#include "game.h"
#include "labeltext.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <vector>

class CaptionLabel;
class BackgroundPrefetch;
class FaceButton;
class HelpWindow;
class PourButton;
class ImageBox;
class ScreenReaderBridge;

class PuzzleWindow : public QWidget, public FrontEnd {
    Q_OBJECT

public:
    // With `background`, the background is taken from it at the first paint
    // (it must live until then); without, it is made with the window.
    explicit PuzzleWindow(QWidget *parent = nullptr, BackgroundPrefetch *background = nullptr);

    // The control operations the rules perform.
    std::string amountText(FlaskIndex i) const override;
    void setAmountText(FlaskIndex i, const std::string &text) override;
    std::string moveCountText() const override;
    void setMoveCountText(const std::string &text) override;
    void setTooManyPoursVisible(bool visible) override;
    void setSuccessVisible(bool visible) override;
    void pressStartAgain() override;
    void ShowFlaskAmount(FlaskIndex i, int n) override;
    void endProgram() override;

    // What the game shows and says beyond the rules.
    bool messageVisible(Role message) const override;
    void setArrowVisible(int k, bool visible) override;
    void showAdvice(const std::string &words) override;
    bool screenReaderListening() const override;
    void say(const std::string &words) override;
    void openHelp() override;
    void closeHelp() override;
    void focusCommand(KeyCommand command) override;
    void reportFailure(const RuleError &error) override;

    // What ending the program and an error raised by a handler do. By
    // default: quit the application; report to the player, then exit(1).
    void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }
    void setFailureHandler(std::function<void(const RuleError &)> onFailure)
    {
        m_onFailure = std::move(onFailure);
    }

    // The controls by role, for tests; every control also carries its design
    // name as objectName.
    CaptionLabel *amountLabel(FlaskIndex i) const { return m_amountLabels[i]; }
    FaceButton *pourButton(FlaskIndex source, FlaskIndex destination) const;
    FaceButton *startAgainButton() const { return m_startAgain; }
    FaceButton *exitButton() const { return m_exit; }
    ImageBox *flaskPicture(FlaskIndex i) const { return m_flasks[i]; }
    ImageBox *storeEntry(FlaskIndex i, int n) const { return m_stores[i][n]; }
    ImageBox *hint(int k) const { return m_hints[k]; }
    // The help window once F1 has opened it, or nullptr.
    HelpWindow *helpWindow() const { return m_help; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void setTexts();
    void orderTabStops();
    void loadPictures();
    void connectEvents();
    void describeControls();
    void describeAmount(FlaskIndex i);
    void showMessage(CaptionLabel *message, bool visible);
    void moveFocusOnScreen(Qt::Key key);

    std::array<CaptionLabel *, 3> m_amountLabels{};
    CaptionLabel *m_moveCount = nullptr;
    CaptionLabel *m_tooManyPours = nullptr;
    CaptionLabel *m_success = nullptr;
    // In the order of kPourActions.
    std::array<PourButton *, 6> m_pourButtons{};
    FaceButton *m_startAgain = nullptr;
    FaceButton *m_exit = nullptr;
    std::array<ImageBox *, 3> m_flasks{};
    std::array<std::vector<ImageBox *>, 3> m_stores;
    std::array<ImageBox *, 6> m_hints{};
    Game m_game{*this};
    ScreenReaderBridge *m_screenReader = nullptr;
    HelpWindow *m_help = nullptr;
    QPointer<QWidget> m_focusBeforeHelp;
    QPixmap m_background;
    BackgroundPrefetch *m_backgroundAhead;
    std::function<void()> m_endProgram;
    std::function<void(const RuleError &)> m_onFailure;
};
