#include "app/main/command_registry.h"

#include "core/session/league_session.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace kelvora {

namespace {

// Gives the index of a view in TCommandState::Selected; an out-of-range kind falls back to slot 0.
std::size_t ViewSlot(TViewKind kind)
{
    switch (kind) {
    case TViewKind::Teams:
        return 0;
    case TViewKind::Scores:
        return 1;
    case TViewKind::Forecasts:
        return 2;
    }
    return 0;
}

} // namespace

bool WhenIdle(const TCommandState &s)
{
    return s.Idle;
}

bool WhenOpen(const TCommandState &s)
{
    return s.Open;
}

bool WhenEditable(const TCommandState &s)
{
    return s.Editable();
}

int TCommandState::SelectedIn(TViewKind kind) const
{
    // Without an open league every view counts as having no selection, whatever the array holds.
    return Open ? Selected[ViewSlot(kind)] : 0;
}

int TCommandState::SelectedInShown(TViewKind kind) const
{
    // With the Scores view shown, SelectedInShown(Forecasts) is 0 even when Forecasts rows are
    // selected.
    return kind == Shown ? SelectedIn(kind) : 0;
}

int TCommandState::TeamCount() const
{
    // Both tests are needed: an open league with a null Session also reads as 0 teams.
    return Open && Session ? Session->League().TeamCount : 0;
}

// Owner becomes the QObject parent, so the registry is destroyed with the window.
TCommandRegistry::TCommandRegistry(QWidget *owner, TStateSource state)
    : QObject(owner)
    , Owner(owner)
    , Source(std::move(state))
{ }

QAction *TCommandRegistry::Register(const char *context, const TCommandDefinition &definition,
                                    std::function<void()> handler)
{
    // A reference to the slot, so the assignment below fills the array; a duplicate id throws
    // before any action is made.
    QAction *&slot = Actions[std::size_t(definition.Id)];
    if (slot)
        throw std::logic_error(std::string("command registered twice: ") + definition.ObjectName);
    auto *action = new QAction(QCoreApplication::translate(context, definition.Text), Owner);
    action->setObjectName(QLatin1String(definition.ObjectName));
    // An empty key combination leaves the action without a shortcut.
    if (definition.Shortcut != QKeyCombination())
        action->setShortcut(QKeySequence(definition.Shortcut));
    if (definition.InPopup)
        action->setShortcutContext(Qt::WidgetShortcut);
    action->setCheckable(definition.Checkable);
    // A registration without a handler makes an action that triggers nothing.
    if (handler)
        connect(action, &QAction::triggered, this, std::move(handler));
    slot = action;
    Rules[std::size_t(definition.Id)] = definition.Enabled;
    return action;
}

QAction *TCommandRegistry::Action(const QString &objectName) const
{
    // A linear search over every slot that skips the ones not yet registered.
    for (QAction *action : Actions) {
        if (action && action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

bool TCommandRegistry::Complete() const
{
    return std::all_of(Actions.begin(), Actions.end(),
                       [](const QAction *action) { return action != nullptr; });
}

void TCommandRegistry::Update()
{
    // The state is read once and shared by all rules in this pass.
    const TCommandState state = Source();
    for (std::size_t i = 0; i < CommandCount; ++i) {
        // A null rule leaves the action always enabled.
        if (Actions[i])
            Actions[i]->setEnabled(!Rules[i] || Rules[i](state));
    }
}

} // namespace kelvora
