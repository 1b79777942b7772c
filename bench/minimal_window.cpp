// The yardstick of bench_startup.sh: a Qt Widgets program that shows one main window of the window
// program's size with a label in it and quits as soon as that window is exposed, as `plenmark
// --quit-when-shown` does. The label makes it load and draw a font, as every window with text does
// (an empty window does neither, and reads low).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

namespace
{
class QuitWhenExposed : public QObject
{
  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Plenmark"), &window));
    window.resize(1280, 800);
    window.winId(); // the platform window, to watch before it is shown
    QuitWhenExposed quit;
    window.windowHandle()->installEventFilter(&quit);
    window.show();
    return app.exec();
}
