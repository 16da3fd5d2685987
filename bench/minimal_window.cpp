// The limit for start-up and memory: a bare Qt Widgets program that shows one
// window and quits as soon as it is on screen.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Program Login"));
    window.resize(320, 160);
    window.show();
    QTimer::singleShot(0, &app, [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%ld\n", usage.ru_maxrss);
        QCoreApplication::quit();
    });
    return app.exec();
}
