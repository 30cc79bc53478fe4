// The program-wide values a screen sets for its own mode (the counter sale's
// "direct sale", its category, its table, its sale kind), kept as they were
// when the screen opened and given back when it closes, whichever way it
// closes: the next screen never inherits the mode of one that is gone.
#pragma once

#include <functional>
#include <vector>

class ResguardoGlobales {
public:
    ResguardoGlobales() = default;
    ~ResguardoGlobales() { Restaura(); }
    ResguardoGlobales(const ResguardoGlobales&) = delete;
    ResguardoGlobales& operator=(const ResguardoGlobales&) = delete;

    // Keeps the present value of each variable.
    template <class... T>
    void Guarda(T&... variables)
    {
        (Guarda1(variables), ...);
    }

    // Gives every kept value back; a later call does nothing.
    void Restaura()
    {
        for (auto it = devoluciones_.rbegin(); it != devoluciones_.rend(); ++it)
            (*it)();
        devoluciones_.clear();
    }

private:
    template <class T>
    void Guarda1(T& variable)
    {
        devoluciones_.push_back([&variable, valor = variable] { variable = valor; });
    }

    std::vector<std::function<void()>> devoluciones_;
};
