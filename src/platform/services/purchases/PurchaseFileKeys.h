#pragma once
// The keys of the desktop test store's file (test-purchases.json), which keeps the
// purchases it has not been told are granted: {"pending":[{"productId":..,"transactionId":..}]}.
// Here rather than beside the other stored keys: this layer sits below the state.
namespace lollan::stored {

inline constexpr char pending[] = "pending";
inline constexpr char productId[] = "productId";
inline constexpr char transactionId[] = "transactionId";

}  // namespace lollan::stored
