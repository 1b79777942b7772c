// Renders a flyer written in HTML into a one- or two-page PDF (US Letter), at build time:
//   make-flyer SOURCE.html TARGET.pdf
// It needs no display: it runs on Qt's offscreen platform.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

namespace
{
constexpr int Resolution = 300;
constexpr qreal MarginMillimetres = 15;
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: make-flyer SOURCE.html TARGET.pdf\n");
        return 2;
    }
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make-flyer: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));

    QPdfWriter writer(arguments[2]);
    writer.setResolution(Resolution);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("Korvane Plenmark"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                    QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
                    QPageLayout::Millimeter));
    // print() lays the document out over the writer's pages.
    document.print(&writer);
    return QFile::exists(arguments[2]) ? 0 : 1;
}
