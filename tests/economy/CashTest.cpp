// Cash-out: the two views, whole tens, the request with its own trade id, saved before
// it goes out and given back when the server does not take it.
#include "economy/EconomyFixture.h"
#include "platform/core/storage/Preferences.h"

namespace lollan::testing {
namespace {

using Answer = ScriptedHttp::Answer;

// Opens the cash-out panel on a booted game, taps its button and compares the balance in play, the
// balance on disk and the requests the scripted server received. openWith sets the balance and the
// account, confirm taps, and a step usually follows before results are read. ScriptedHttp keeps
// its list of requests across passes and restarts, while restartGame rebuilds the game and its
// preferences, so the restart test depends on what had reached the disk.
class Cash : public EconomyFixture {
protected:
    Cash() {
        PublicLollan::dataURL = "http://game.test";
        // Only cash-out requests use up queued answers; a request to another address gets 200 and
        // leaves the queue alone.
        http->scripted = std::string(CASH_OUT_PATH);
    }

    // The balance goes in before the panel is shown, so the view opens on it. The account is typed
    // in afterwards, once show has stepped a frame.
    void openWith(double coin, const std::string& account = "ann.pays@example.org") {
        player().coin = coin;
        show("Ca_Cash");
        if (auto* field = node("Canvas/Ca_Cash/container1/paypalCount")->getComponent<InputField>()) field->setText(account);
    }
    void confirm() { tap("Canvas/Ca_Cash/container1/sureBtn1"); }
};

TEST_F(Cash, TheViewFollowsTheBalance) {
    // Ten is the lowest balance here that gets the exchange view. For 37.3 the remainder in
    // doubles is 7.299999999999997, so the text must be rounded to read 7.3.
    const struct {
        double coin;
        bool exchange;
        const char* shown;
    } cases[] = {{9.9, false, "You have 9.9. Cash-outs go in whole tens, from 10."},
                 {10, true, "10->0"},
                 {37.5, true, "37.5->7.5"},
                 {37.3, true, "37.3->7.3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coin);
        openWith(c.coin);
        EXPECT_EQ(node("Canvas/Ca_Cash/container0")->activeSelf(), !c.exchange);
        EXPECT_EQ(node("Canvas/Ca_Cash/container1")->activeSelf(), c.exchange);
        EXPECT_EQ(text(c.exchange ? "Canvas/Ca_Cash/container1/countMoneyTxt" : "Canvas/Ca_Cash/container0/balanceTxt"),
                  c.shown);
        // Closed so that the next pass opens the panel anew with its own balance.
        node("Canvas/Ca_Cash")->setActive(false);
    }
}

TEST_F(Cash, AnsweredWithTwoHundredTheWholeTensGoAndTheRestStays) {
    for (double coin : {37.5, 10.0}) {
        SCOPED_TRACE(coin);
        http->urls.clear();
        nlohmann::json onDiskWhenSent;
        // onSend runs inside start, ahead of the answer, so this reads the save as it stood when
        // the request left.
        http->onSend = [&](const std::string& url) {
            if (url.find(CASH_OUT_PATH) != std::string::npos) onDiskWhenSent = storedPlayer();
        };
        openWith(coin);
        confirm();
        step();
        const int money = coin == 10.0 ? 10 : 30;
        // Taken off and saved before the request left.
        EXPECT_DOUBLE_EQ(onDiskWhenSent["coin"].get<double>(), coin - money);
        ASSERT_EQ(cashOuts().size(), 1u);
        const auto request = cashOuts()[0];
        EXPECT_EQ(request["exchangeMoney"], money);
        EXPECT_EQ(request["payPalCount"], "ann.pays@example.org");
        EXPECT_EQ(request["tradeID"].get<std::string>().size(), 36u);
        EXPECT_DOUBLE_EQ(player().coin, coin - money);
        EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), coin - money);
        EXPECT_TRUE(game->cash->pendingCashOuts().empty());
        EXPECT_EQ(toasts().back().text, "Staff is processing please wait!");
        EXPECT_FALSE(node("Canvas/Ca_Cash")->activeSelf());
    }
}

TEST_F(Cash, NotTakenByTheServerTheAmountComesBackAndSaidSo) {
    for (Answer answer : {Answer::ServerError, Answer::NoAnswer}) {
        SCOPED_TRACE(int(answer));
        http->answers.push_back(answer);
        openWith(37.5);
        confirm();
        step();
        // The requests are not cleared between passes: one after the 500, two after the timeout. A
        // retry within a pass would raise the count.
        EXPECT_EQ(cashOuts().size(), answer == Answer::ServerError ? 1u : 2u);
        EXPECT_DOUBLE_EQ(player().coin, 37.5);
        EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), 37.5);
        EXPECT_TRUE(game->cash->pendingCashOuts().empty());
        EXPECT_EQ(toasts().back().text, "Cash-out failed, your cash is back. Please try again later!");
        for (const auto& t : toasts()) EXPECT_NE(t.text, "Staff is processing please wait!");
    }
    // Two requests, two trade ids.
    EXPECT_NE(cashOuts()[0]["tradeID"], cashOuts()[1]["tradeID"]);
}

TEST_F(Cash, RefusedWithoutAServerOrAnAccountAndNothingChanges) {
    const struct {
        const char* server;
        const char* account;
        const char* toast;
    } cases[] = {{"", "ann.pays@example.org", "Cash-out needs the game server, which is not set up!"},
                 {"http://game.test", "", "Please enter your payment account!"},
                 {"http://game.test", "   ", "Please enter your payment account!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        PublicLollan::dataURL = c.server;
        openWith(37.5, c.account);
        confirm();
        step();
        EXPECT_DOUBLE_EQ(player().coin, 37.5);
        EXPECT_TRUE(cashOuts().empty());
        EXPECT_EQ(toasts().back().text, c.toast);
        EXPECT_FALSE(toasts().back().good);
        // A refusal leaves the panel open, whereas an accepted cash-out closes it.
        EXPECT_TRUE(node("Canvas/Ca_Cash")->activeSelf());
        node("Canvas/Ca_Cash")->setActive(false);
    }
}

TEST_F(Cash, ACashOutThatCannotBeSavedIsNotSent) {
    openWith(37.5);
    // Set after opening, so the fault meets the save that confirm makes. With that save failing,
    // the balance must read 37.5 again and nothing may go out.
    prefs->injectWriteFault(WriteFault{WriteFailure::Step::Write, ENOSPC});
    confirm();
    step();
    prefs->injectWriteFault(std::nullopt);
    EXPECT_TRUE(cashOuts().empty());
    EXPECT_DOUBLE_EQ(player().coin, 37.5);
    EXPECT_TRUE(game->cash->pendingCashOuts().empty());
}

TEST_F(Cash, OneNeverAnsweredIsSentAgainAtTheNextStartWithItsTradeId) {
    http->answers.push_back(Answer::Hold);
    openWith(37.5);
    confirm();
    ASSERT_EQ(http->heldCount(), 1u);
    EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), 7.5);
    const std::string tradeID = cashOuts()[0]["tradeID"];

    restartGame();  // the game ended before the answer came
    step();
    // The list still holds the request from before the restart, so two means one resend. The held
    // answer was the only one queued, so the resend gets 200.
    ASSERT_EQ(cashOuts().size(), 2u);
    EXPECT_EQ(cashOuts()[1]["tradeID"], tradeID);
    EXPECT_EQ(cashOuts()[1]["exchangeMoney"], 30);
    // The 30 came off before the first request, so the resend must not touch the 7.5 left.
    EXPECT_DOUBLE_EQ(player().coin, 7.5);
    EXPECT_TRUE(game->cash->pendingCashOuts().empty());
    restartGame();
    EXPECT_EQ(cashOuts().size(), 2u);
}

}  // namespace
}  // namespace lollan::testing
