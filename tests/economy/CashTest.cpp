// Cash-out: the two views, whole tens, the request with its own trade id, saved before
// it goes out, given back when the server refuses it and kept while it has no answer.
#include "economy/EconomyFixture.h"
#include "platform/core/storage/Preferences.h"

namespace lollan::testing {
namespace {

using Answer = ScriptedHttp::Answer;

class Cash : public EconomyFixture {
protected:
    // Tests that queue no answer expect a success, so http->answers has to name just the replies
    // that differ from it.
    Cash() {
        session.dataURL = "http://game.test";
        http->scripted = std::string(CASH_OUT_PATH);
    }

    void openWith(double coin, const std::string& account = "ann.pays@example.org") {
        // Set before the view opens, because opening picks the container and the amounts by the
        // balance.
        player().coin = coin;
        show("Ca_Cash");
        if (auto* field = node("Canvas/Ca_Cash/container1/paypalCount")->getComponent<InputField>())
            field->setText(account);
    }
    // The request leaves within the tap. Its answer is dealt with in the step() that tests call
    // afterwards.
    void confirm() { tap("Canvas/Ca_Cash/container1/sureBtn1"); }
};

TEST_F(Cash, TheViewFollowsTheBalance) {
    // Exchange starts at exactly 10, and the text shows the balance before and after the whole
    // tens are taken: 37.5 gives up 30 and keeps 7.5. The last case is about rounding: 37.3 - 30
    // in doubles is slightly below 7.3, and the view must still show 7.3.
    const struct {
        double coin;
        bool exchange;
        const char* shown;
    } cases[] = {{9.9, false, "$9.90 of $10.00\nEach land's boss pays $0.50"},
                 {0, false, "$0.00 of $10.00\nEach land's boss pays $0.50"},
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
        // Closed so that the next case opens the view anew with its own balance.
        node("Canvas/Ca_Cash")->setActive(false);
    }
}

TEST_F(Cash, AnsweredWithTwoHundredTheWholeTensGoAndTheRestStays) {
    // One balance leaves a rest, the other goes down to zero.
    for (double coin : {37.5, 10.0}) {
        SCOPED_TRACE(coin);
        http->urls.clear();
        nlohmann::json onDiskWhenSent;
        // Runs as a request goes out and reads the stored record at that moment, which a check
        // after the answer could not show. The path is tested so that another request cannot
        // overwrite the record taken here.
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
        // Checked again after the answer, in memory and in storage: success must not take the
        // amount a second time.
        EXPECT_DOUBLE_EQ(player().coin, coin - money);
        EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), coin - money);
        EXPECT_TRUE(game->cash->pendingCashOuts().empty());
        EXPECT_EQ(toasts().back().text, "Staff is processing please wait!");
        EXPECT_FALSE(node("Canvas/Ca_Cash")->activeSelf());
    }
}

TEST_F(Cash, RefusedByTheServerTheAmountComesBackAndSaidSo) {
    http->answers.push_back(Answer::Refused);
    openWith(37.5);
    confirm();
    step();
    ASSERT_EQ(cashOuts().size(), 1u);
    // The 30 taken before sending is added back to the 7.5 that was left, and the stored record
    // must follow. The emptied pending list keeps the refused request from going out again.
    EXPECT_DOUBLE_EQ(player().coin, 37.5);
    EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), 37.5);
    EXPECT_TRUE(game->cash->pendingCashOuts().empty());
    EXPECT_EQ(toasts().back().text, "Cash-out failed, your cash is back. Please try again later!");
}

// Without the server's "ok" it may or may not hold the request: the cash stays taken
// and the same request goes again, at the next opening and the next start, until it answers.
TEST_F(Cash, WithoutAnOkTheCashOutWaitsAndGoesAgainWithItsTradeId) {
    for (Answer answer : {Answer::NoAnswer, Answer::ServerError, Answer::Fail, Answer::Empty}) {
        SCOPED_TRACE(int(answer));
        http->urls.clear();
        // One answer for the first sending and one for the next opening. The third sending, at the
        // restart, finds the queue empty and succeeds.
        http->answers = {answer, answer};
        player().coin = 37.5;
        openWith(37.5);
        confirm();
        step();
        ASSERT_EQ(cashOuts().size(), 1u);
        const std::string tradeID = cashOuts()[0]["tradeID"];
        EXPECT_DOUBLE_EQ(player().coin, 7.5);
        EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), 7.5);
        ASSERT_EQ(game->cash->pendingCashOuts().size(), 1u);
        EXPECT_EQ(toasts().back().text, "Cash-out waiting for the server: it is sent again, your cash stays with it.");
        // Looks through the toasts and not just the last: either message would claim an outcome
        // that the game does not know yet.
        for (const auto& t : toasts()) {
            EXPECT_NE(t.text, "Staff is processing please wait!");
            EXPECT_NE(t.text, "Cash-out failed, your cash is back. Please try again later!");
        }

        show("Ca_Cash");  // opened again: still no answer
        step();
        node("Canvas/Ca_Cash")->setActive(false);
        restartGame();  // then answered "ok" at the next start
        step();
        // Three sendings: the confirmation, the second opening and the restart.
        ASSERT_EQ(cashOuts().size(), 3u);
        // With the same id and amount, a repeat can be told from a new cash-out.
        for (const auto& sent : cashOuts()) {
            EXPECT_EQ(sent["tradeID"], tradeID);
            EXPECT_EQ(sent["exchangeMoney"], 30);
        }
        // The amount was taken at the confirmation; neither the repeats nor the late "ok" may
        // change the balance again.
        EXPECT_DOUBLE_EQ(player().coin, 7.5);
        EXPECT_TRUE(game->cash->pendingCashOuts().empty());
        // The answered request has left the pending list, so another start sends nothing and the
        // number stays at three.
        restartGame();
        EXPECT_EQ(cashOuts().size(), 3u);
    }
}

TEST_F(Cash, RefusedWithoutAServerOrAnAccountAndNothingChanges) {
    // An account of spaces alone counts as empty. In each case the refusal comes before any cash
    // is taken, so there is nothing to give back.
    const struct {
        const char* server;
        const char* account;
        const char* toast;
    } cases[] = {{"", "ann.pays@example.org", "Cash-out needs the game server, which is not set up!"},
                 {"http://game.test", "", "Please enter your payment account!"},
                 {"http://game.test", "   ", "Please enter your payment account!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        session.dataURL = c.server;
        openWith(37.5, c.account);
        confirm();
        step();
        EXPECT_DOUBLE_EQ(player().coin, 37.5);
        EXPECT_TRUE(cashOuts().empty());
        EXPECT_EQ(toasts().back().text, c.toast);
        EXPECT_FALSE(toasts().back().good);
        // Unlike after a sent request, the view stays open, so the player can correct the account.
        EXPECT_TRUE(node("Canvas/Ca_Cash")->activeSelf());
        node("Canvas/Ca_Cash")->setActive(false);
    }
}

TEST_F(Cash, ACashOutThatCannotBeSavedIsNotSent) {
    openWith(37.5);
    // Writes fail as on a full disk while the button is pressed. The cash-out has to be stored
    // before it is sent, so a failed write must stop the sending, restore the balance and leave
    // nothing pending.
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
    // No step() has run yet: the request is out, the answer is held back, and the reduced balance
    // is already stored.
    ASSERT_EQ(http->heldCount(), 1u);
    EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), 7.5);
    const std::string tradeID = cashOuts()[0]["tradeID"];

    // The new game knows of the request from storage alone, and must send it with the id and
    // amount of the first time.
    restartGame();  // the game ended before the answer came
    step();
    ASSERT_EQ(cashOuts().size(), 2u);
    EXPECT_EQ(cashOuts()[1]["tradeID"], tradeID);
    EXPECT_EQ(cashOuts()[1]["exchangeMoney"], 30);
    EXPECT_DOUBLE_EQ(player().coin, 7.5);
    EXPECT_TRUE(game->cash->pendingCashOuts().empty());
    restartGame();
    EXPECT_EQ(cashOuts().size(), 2u);
}

TEST_F(Cash, ADamagedPendingListSendsAgainOnlyWhatWasTakenAndKeepsTheTextAside) {
    // What is sent again, case by case: 35 is not a whole ten and is dropped, while the 30 beside
    // it goes out. An amount written as the text "20" is accepted, and a second entry with the
    // same id is not. A text that breaks off sends nothing, not even its complete first entry.
    // 1e12, more than a 32-bit int holds, and an empty account are both dropped.
    const struct {
        const char* text;
        std::vector<std::pair<std::string, int>> sent;  // trade id and amount sent again
    } cases[] = {
        {R"([{"tradeID":"t-1","money":30,"account":"a@b"},{"tradeID":"t-2","money":35,"account":"a@b"}])",
         {{"t-1", 30}}},
        {R"([{"tradeID":"t-3","money":"20","account":"a@b"},{"tradeID":"t-3","money":90,"account":"a@b"}])",
         {{"t-3", 20}}},
        {R"([{"tradeID":"t-4","money":30,"account":"a@b"},{"tradeID":"t-5","mon)", {}},
        {R"([{"tradeID":"t-6","money":1e12,"account":"a@b"},{"tradeID":"t-7","money":10,"account":""}])", {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.text);
        // Sending again must leave this balance as it is, since a pending amount has already been
        // taken.
        const double coin = player().coin;
        // The game ends and outstanding writes are flushed before the entry is replaced; a write
        // coming later could put the old list over the damaged text.
        game.reset();
        prefs->flush();
        writeEntry(CashOutPanel::kPendingKey, c.text);
        http->urls.clear();
        restartGame();
        step();
        ASSERT_EQ(cashOuts().size(), c.sent.size());
        for (std::size_t k = 0; k < c.sent.size(); ++k) {
            EXPECT_EQ(cashOuts()[k]["tradeID"], c.sent[k].first);
            EXPECT_EQ(cashOuts()[k]["exchangeMoney"], c.sent[k].second);
        }
        // Answered (200), nothing more is pending and nothing came back to the balance.
        EXPECT_DOUBLE_EQ(player().coin, coin);
        EXPECT_TRUE(game->cash->pendingCashOuts().empty());
        EXPECT_EQ(storedEntry(CashOutPanel::kPendingKey), "");
        // Each round sets one more text aside and earlier ones stay, so the first round finds one
        // file and the fourth finds four.
        EXPECT_EQ(filesStartingWith(std::string(CashOutPanel::kPendingKey) + ".unreadable-"), int(i) + 1);
        http->urls.clear();
        // A further start must find a clean, empty list: nothing goes out a second time.
        restartGame();
        step();
        EXPECT_TRUE(cashOuts().empty());
    }
}

TEST_F(Cash, ARepairedPendingListStillGivesBackWhatTheServerDidNotTake) {
    // The one entry that can be read is refused by the server.
    http->answers.push_back(Answer::Refused);
    const double coin = player().coin;
    game.reset();
    prefs->flush();
    writeEntry(CashOutPanel::kPendingKey,
               R"([{"tradeID":"t-2","money":90},{"tradeID":"t-1","money":30,"account":"a@b"}])");
    restartGame();
    step();
    ASSERT_EQ(cashOuts().size(), 1u);
    // Just the 30 that was sent and refused comes back. The entry of 90 has no account, so it is
    // neither sent nor credited; crediting it too would give 120.
    EXPECT_DOUBLE_EQ(player().coin, coin + 30);
    EXPECT_DOUBLE_EQ(storedPlayer()["coin"].get<double>(), coin + 30);
    EXPECT_EQ(storedEntry(CashOutPanel::kPendingKey), "");
}

}  // namespace
}  // namespace lollan::testing
