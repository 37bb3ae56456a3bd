/*
 * Runs the estimation entry's menu: a series is made sure of first, then the table maps each
 * choice to a command working on the shared ProgramState. The fits leave their result in
 * state.estimation, where the forecasts find it, so a fit has to come before them.
 */
#include "shell/estimation/estimation_command.h"

#include <string_view>

#include "shell/base/menu.h"
#include "shell/commands/model_file_command.h"
#include "shell/commands/preconditions.h"
#include "shell/commands/results_command.h"
#include "shell/estimation/diagnostics_command.h"
#include "shell/estimation/fit_commands.h"
#include "shell/estimation/forecast_command.h"
#include "shell/estimation/order_search_command.h"
#include "shell/estimation/residual_check.h"
#include "shell/estimation/seasonal_commands.h"

void estimateCheckForecast(ProgramState& state) {
  static constexpr std::string_view heading[] = {"", "    ESTIMATE, CHECK AND FORECAST A MODEL"};
  // The numbers the user types follow the order of this table, and the refusal in fit_screens.cpp
  // names entries 1 to 3 as the fits, so new commands belong at the end.
  static constexpr MenuEntry entries[] = {
      {"Fit an Autoregression by the Yule-Walker Equations", fitYuleWalkerCommand},
      {"Fit an Autoregression by Burg's Method", fitBurgCommand},
      {"Fit an ARMA Model by Exact Maximum Likelihood", fitArmaCommand},
      {"Compare Model Orders by AIC and BIC", compareOrdersCommand},
      {"Check the Residuals", checkResiduals},
      {"Forecast", forecastCommand},
      {"Return to the Main Menu", nullptr},
      {"Save the Results", saveResultsCommand},
      {"Read a Model from a File", readModelCommand},
      {"Diagnostics and Spectral Estimates", diagnosticsCommand},
      {"Fit a Seasonal ARIMA Model", fitSeasonalArimaCommand},
      {"Forecast on the Data's Own Scale", dataScaleForecastCommand},
      {"Compare Seasonal Orders", compareSeasonalOrdersCommand},
      {"Search the Orders Automatically", searchOrdersCommand},
  };
  ensureSeries(state);
  while (runMenu(Menu{heading, entries}, state)) {
  }
}
