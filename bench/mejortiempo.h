// The reporter the benchmarks print their ratios from: the console's report,
// and each benchmark's best time per iteration over its repetitions (the
// machine's other work only adds), by its name without the iterations and
// repetitions marks.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class ReporteMejorTiempo : public benchmark::ConsoleReporter {
public:
    // milisEnMicros: a benchmark timed in milliseconds is kept in microseconds,
    // so every time compares in one unit.
    explicit ReporteMejorTiempo(bool milisEnMicros = false) : milisEnMicros_(milisEnMicros) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                std::string nombre = r.benchmark_name();
                nombre = nombre.substr(0, std::min(nombre.find("/iterations"), nombre.find("/repeats")));
                const double escala = milisEnMicros_ && r.time_unit == benchmark::kMillisecond ? 1000.0 : 1.0;
                Menor(tiempos, nombre, r.GetAdjustedRealTime() * escala);
                Menor(cpu, nombre, r.GetAdjustedCPUTime() * escala);
            }
    }

    std::map<std::string, double> tiempos;
    std::map<std::string, double> cpu;   // this process's own time, less disturbed by a busy machine

private:
    static void Menor(std::map<std::string, double>& m, const std::string& nombre, double t)
    {
        const auto it = m.find(nombre);
        if (it == m.end() || t < it->second)
            m[nombre] = t;
    }
    bool milisEnMicros_;
};
