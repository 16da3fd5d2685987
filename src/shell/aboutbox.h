#pragma once
// The about box: build label, fading credits, and the agency's sound if one
// is installed.

#include <QDialog>

class QLabel;
class QTimer;
class QGraphicsOpacityEffect;

namespace mer::shell {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // The sound file looked for: sound.wav beside the program, else in the data folder.
    static QString soundFile();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stepFade();

    QLabel* m_credits = nullptr;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    QTimer* m_fade = nullptr;
    QObject* m_sound = nullptr; // plays while the box shows; from the sound module
    int m_line = 0;
    double m_phase = 0.0;
};

} // namespace mer::shell
