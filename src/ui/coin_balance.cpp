/*
 * Polls the saved coin total and rewrites the label only when the number has changed.
 */
#include "ui/coin_balance.h"

#include <fmt/format.h>

#include "persistence/save_data.h"
#include "platform/ui/text.h"

namespace velkor {

void CoinBalance::OnEnable() {
  // -1 stands for nothing shown yet, so a total of 0 is still written.
  shown_ = -1;
  Show();
}

void CoinBalance::Update() { Show(); }

void CoinBalance::Show() {
  const int coins = SaveData::NumCoins();
  if (coins == shown_ || !label) return;
  shown_ = coins;
  label->text = fmt::format("{}", coins);
}

}  // namespace velkor
