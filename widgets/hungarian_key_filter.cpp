// SPDX-License-Identifier: GPL-3.0-or-later
// Re-delivers a key press or an input-method commit with its text mapped.
#include "widgets/hungarian_key_filter.h"

#include "core/key_mapping.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace Common {

void HungarianKeyFilter::attachTo(QWidget* field) {
    field->installEventFilter(new HungarianKeyFilter(field));
}

bool HungarianKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString mapped = mapHungarianText(key->text());
        if (mapped == key->text()) return false;
        // The mapped letters are not keys of the table, so the re-sent event passes.
        QKeyEvent replacement(QEvent::KeyPress, key->key(), key->modifiers(), mapped,
                              key->isAutoRepeat(), quint16(key->count()));
        QCoreApplication::sendEvent(watched, &replacement);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString mapped = mapHungarianText(im->commitString());
        if (mapped == im->commitString()) return false;
        QInputMethodEvent replacement(im->preeditString(), im->attributes());
        replacement.setCommitString(mapped, im->replacementStart(), im->replacementLength());
        QCoreApplication::sendEvent(watched, &replacement);
        return true;
    }
    return false;
}

} // namespace Common
