#include "Accessibility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace
{

QString plain(QString text)
{
    // Mnemonic marks, trailing colons and line breaks are for the eye. An '&' not followed by
    // another goes ("&&" reads as one '&'); a loop, since a pattern compiled on every call cost the
    // window's first showing more than any page did.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) != QLatin1Char('&') || (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')))
            text[kept++] = text.at(i);
    text.truncate(kept);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString labelText(const QLabel *label)
{
    if (!label) return {};
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return plain(QTextDocumentFragment::fromHtml(label->text()).toPlainText());
    return plain(label->text());
}

bool reachable(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

using TBuddies = QHash<const QWidget *, const QLabel *>;

// The labels of `window` by the control each names.
TBuddies buddiesOf(const QWidget *window)
{
    TBuddies buddies;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy()) buddies.insert(label->buddy(), label);
    return buddies;
}

const QLabel *formLabel(const QWidget *control)
{
    for (const QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        auto *form = parent ? qobject_cast<QFormLayout *>(parent->layout()) : nullptr;
        if (!form) continue;
        if (auto *label = qobject_cast<const QLabel *>(form->labelForField(const_cast<QWidget *>(w))))
            if (!labelText(label).isEmpty()) return label;
        return nullptr;
    }
    return nullptr;
}

// A label beside the control (its vertical middle within the control's height, ending left of the
// control) or, failing that, right above it (overlapping its columns); the nearest one.
const QLabel *nearbyLabel(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (!parent) return nullptr;
    const QRect place(control->mapTo(parent->window(), QPoint()), control->size());
    const QLabel *beside = nullptr;
    const QLabel *above = nullptr;
    int besideGap = 0;
    int aboveGap = 0;
    for (const QLabel *label : parent->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isHidden() || labelText(label).isEmpty()) continue;
        const QRect l(label->mapTo(parent->window(), QPoint()), label->size());
        const int middle = l.center().y();
        if (middle >= place.top() && middle <= place.bottom() && l.right() < place.left() + 4) {
            const int gap = place.left() - l.right();
            if (!beside || gap < besideGap) beside = label, besideGap = gap;
        } else if (l.bottom() <= place.top() + 2 && l.right() > place.left() && l.left() < place.right()) {
            const int gap = place.top() - l.bottom();
            if (!above || gap < aboveGap) above = label, aboveGap = gap;
        }
    }
    return beside ? beside : above;
}

} // namespace

namespace
{

// The title of what holds the control: the tab it lies on, the group around it, or its window.
QString enclosingTitle(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        if (parent && qobject_cast<const QStackedWidget *>(parent))
            if (auto *tabs = qobject_cast<const QTabWidget *>(parent->parentWidget())) {
                const QString text = plain(tabs->tabText(tabs->indexOf(const_cast<QWidget *>(w))));
                if (!text.isEmpty()) return text;
            }
        if (w != control) {
            if (auto *group = qobject_cast<const QGroupBox *>(w))
                if (!plain(group->title()).isEmpty()) return plain(group->title());
            if (!w->accessibleName().isEmpty()) return w->accessibleName();
        }
        if (w->isWindow()) return plain(w->windowTitle());
    }
    return {};
}

QString derivedName(const QWidget *control, const TBuddies &buddies)
{
    if (!control->accessibleName().isEmpty()) return control->accessibleName();
    if (const QLabel *label = buddies.value(control)) return labelText(label);
    if (const QLabel *label = formLabel(control)) return labelText(label);
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        if (!plain(button->text()).isEmpty()) return plain(button->text());
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        if (!plain(group->title()).isEmpty()) return plain(group->title());
    if (const QLabel *label = nearbyLabel(control)) return labelText(label);
    if (!plain(control->toolTip()).isEmpty()) return plain(control->toolTip());
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        if (!edit->placeholderText().isEmpty()) return plain(edit->placeholderText());
    if (!plain(control->windowTitle()).isEmpty()) return plain(control->windowTitle());
    // Lists, trees, tab bars and scrolled pages without a label of their own.
    if (auto *tabBar = qobject_cast<const QTabBar *>(control))
        if (auto *tabs = qobject_cast<const QTabWidget *>(tabBar->parentWidget()))
            return enclosingTitle(tabs);
    return enclosingTitle(control);
}

} // namespace

QString DerivedAccessibleName(const QWidget *control)
{
    return control ? derivedName(control, buddiesOf(control->window())) : QString();
}

void NameControls(QWidget *root)
{
    if (!root) return;
    QList<QWidget *> controls = root->findChildren<QWidget *>();
    controls.prepend(root);
    const TBuddies buddies = buddiesOf(root->window());
    for (QWidget *w : controls) {
        if (!reachable(w) || !w->accessibleName().isEmpty()) continue;
        const QString name = derivedName(w, buddies);
        if (!name.isEmpty()) w->setAccessibleName(name);
    }
}

void OrderTabsByReading(QWidget *root)
{
    if (!root) return;
    std::vector<QWidget *> controls;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!reachable(w) || !w->isVisibleTo(root) || w->isHidden()) continue;
        // Text boxes would keep Tab as text; a keyboard user needs it to move on.
        if (auto *text = qobject_cast<QTextEdit *>(w)) text->setTabChangesFocus(true);
        if (auto *text = qobject_cast<QPlainTextEdit *>(w)) text->setTabChangesFocus(true);
        controls.push_back(w);
    }
    if (controls.size() < 2) return;
    struct Place {
        QWidget *Control;
        QRect Rect;
    };
    std::vector<Place> places;
    places.reserve(controls.size());
    for (QWidget *w : controls)
        places.push_back({w, QRect(w->mapTo(root, QPoint()), w->size())});
    std::stable_sort(places.begin(), places.end(),
                     [](const Place &a, const Place &b) { return a.Rect.top() < b.Rect.top(); });
    // Rows: a control whose middle lies within the height of a row's first control stands in it.
    for (std::size_t first = 0; first < places.size();) {
        const QRect head = places[first].Rect;
        std::size_t end = first + 1;
        while (end < places.size() && places[end].Rect.center().y() <= head.bottom())
            ++end;
        std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(first),
                         places.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Place &a, const Place &b) { return a.Rect.left() < b.Rect.left(); });
        first = end;
    }
    for (std::size_t i = 1; i < places.size(); ++i)
        QWidget::setTabOrder(places[i - 1].Control, places[i].Control);
}

namespace
{
// The number of widgets a page had when the pass last ran over it.
const char *const PassedWidgetCount = "accessibilityPassedWidgets";
} // namespace

void TAccessibilityPass::Install()
{
    static QPointer<TAccessibilityPass> installed;
    if (installed || !qApp) return;
    installed = new TAccessibilityPass(qApp);
    qApp->installEventFilter(installed);
}

bool TAccessibilityPass::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto *w = static_cast<QWidget *>(watched);
    const QWidget *parent = w->parentWidget();
    const bool page = parent && qobject_cast<const QStackedWidget *>(parent);
    if (!w->isWindow() && !page) return false;
    // Each page and window is named and ordered when first shown with as many widgets as now: a
    // step change shows the same pages again and again, and a page that gained widgets (one built
    // when first shown) is done again.
    const int widgets = static_cast<int>(w->findChildren<QWidget *>().size());
    if (w->property(PassedWidgetCount).toInt() == widgets) return false;
    w->setProperty(PassedWidgetCount, widgets);
    NameControls(w);
    // Once the layouts have placed what was just shown.
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, w, [target] {
        if (target && target->isVisible()) OrderTabsByReading(target);
    });
    return false;
}
