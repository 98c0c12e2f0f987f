// Lookup, show and unload by name, and the end of the run.
#include "common/window_registry.h"

#include <QCoreApplication>

namespace Common {

Form* WindowRegistry::find(const QString& name) const {
    const auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second.get();
}

FormWindow* WindowRegistry::show(const QString& name) {
    Form* form = find(name);
    return form ? form->show() : nullptr;
}

void WindowRegistry::unload(const QString& name) {
    if (Form* form = find(name)) form->unload();
}

void WindowRegistry::endRun() {
    unload(QStringLiteral("hatter"));
    for (auto& [name, form] : forms_)
        form->discard();
    if (quit_)
        quit_();
    else
        QCoreApplication::quit();
}

} // namespace Common
