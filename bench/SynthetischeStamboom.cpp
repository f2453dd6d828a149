// Placeholder: the synthetic tree generator shared by the benchmarks.
