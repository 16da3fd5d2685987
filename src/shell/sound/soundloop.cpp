// The about box's sound, in a module of its own: the sound libraries (the
// audio server's client and its codecs) are loaded when the box first plays,
// not at every start of the program.

#include <QObject>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Plays the file and again each time it has ended, until deleted.
class SoundLoop : public QObject {
public:
    SoundLoop(const QString& file, QObject* parent)
        : QObject(parent)
        , m_sound(new QSoundEffect(this))
        , m_replay(new QTimer(this)) {
        m_replay->setInterval(1000);
        connect(m_replay, &QTimer::timeout, this, [this] {
            if (m_sound->status() == QSoundEffect::Error)
                m_replay->stop();
            else if (!m_sound->isPlaying())
                m_sound->play();
        });
        m_sound->setSource(QUrl::fromLocalFile(file));
        m_sound->play();
        m_replay->start();
    }

private:
    QSoundEffect* m_sound;
    QTimer* m_replay;
};

} // namespace

extern "C" Q_DECL_EXPORT QObject* meridaneSoundLoop(const QString& file, QObject* parent) {
    return new SoundLoop(file, parent);
}
