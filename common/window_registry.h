// Owns the one Form of each window, so that a window can show another by name, and
// hands the windows their feedback and random source.
#pragma once

#include "common/feedback.h"
#include "common/form.h"
#include "common/random_source.h"

#include <functional>
#include <map>
#include <memory>

namespace Common {

class WindowRegistry {
  public:
    WindowRegistry(Feedback& feedback, RandomSource& random)
        : feedback_(feedback), random_(random) {}

    // Defines window W under `name`; its fields (W::Fields) live as long as the registry.
    template <class W> void define(const QString& name) {
        auto fields = std::make_shared<typename W::Fields>();
        forms_.emplace(name, std::make_unique<Form>(name, [this, name, fields] {
                           return new W(*this, name, *fields);
                       }));
    }

    bool has(const QString& name) const { return forms_.count(name) != 0; }
    Form* find(const QString& name) const;

    FormWindow* show(const QString& name);
    void unload(const QString& name);
    // The window now loaded under `name`, if any.
    template <class W = FormWindow> W* loaded(const QString& name) const {
        Form* form = find(name);
        return form ? qobject_cast<W*>(form->window()) : nullptr;
    }

    Feedback& feedback() const { return feedback_; }
    RandomSource& random() const { return random_; }

    // Unloads the background window, closes every other window without its handlers and
    // ends the run.
    void endRun();
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

  private:
    Feedback& feedback_;
    RandomSource& random_;
    std::map<QString, std::unique_ptr<Form>> forms_;
    std::function<void()> quit_;
};

} // namespace Common
