/*
 * Holds the built-in correction weights and playthrough values. CorrectionCoefficients starts as a
 * copy of them, which the correction file may overwrite.
 */
#include "game/data/correction_coefficients.h"

namespace data {

CorrectionTables BuiltInCorrectionCoefficients() {
  return {{
      {{
          {0.271, 0.271, 0.271, 0.271},
          {0.271, 0.271, 0.271, 0.271},
          {0.271, 0.271, 0.271, 0.271},
          {-20, -10, 0, 10},
          {-5, 0, 5, 10},
          {0, 5, 10, 15},
      }},
      {{
          {0.344, 0.344, 0.344, 0.344},
          {0.344, 0.344, 0.344, 0.344},
          {0.344, 0.344, 0.344, 0.344},
          {20, 30, 40, 50},
          {-5, 0, 5, 10},
          {10, 15, 20, 25},
      }},
  }};
}

// Filled during static initialisation from the built-in tables, before main runs.
CorrectionTables CorrectionCoefficients = BuiltInCorrectionCoefficients();

}  // namespace data
