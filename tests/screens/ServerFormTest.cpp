// The desktop and a library on a server: its choice, and the documented procedures on it.
#include "core/DataObjectFunctions.h"
#include "core/GlobalFunctions.h"
#include "screens/DataEditor.h"
#include "screens/PagePrinting.h"
#include "screens/ServerForm.h"
#include "screens/StatGraphics.h"
#include "screens/frmMain.h"
#include "screens/frmUnits.h"
#include "tests/support/TestProgram.h"
#include "tests/support/TestServer.h"
#include "tests/support/Widgets.h"

namespace {

class ServerFormTest : public testing::Test {
 protected:
  void SetUp() override {
    address = TestServer::NewDatabase();
    if (address.isEmpty()) GTEST_SKIP() << TestServer::missing;
  }

  QString address;
  TestProgram program;
};

TEST_F(ServerFormTest, PartsAndAddressAreOneAndTheTestSaysWhatIsWrong) {
  ServerForm form;
  form.show();
  const auto answer = [&] { return TextOf(form, u"lblAnswer"); };
  Type(form, u"txtHost", u"/no where"_s);
  Type(form, u"txtPort", u"5433"_s);
  Type(form, u"txtDatabase", u"quality"_s);
  Type(form, u"txtUser", u"anna"_s);
  EXPECT_EQ(TextOf(form, u"txtAddress"), u"postgresql://anna@%2Fno%20where:5433/quality"_s);
  Click(form, u"cmdOpen");
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(answer().startsWith(u"no server answers there"_s)) << answer().toStdString();
  Type(form, u"txtAddress", u"postgresql://anna:secret@host/quality"_s);
  EXPECT_TRUE(answer().contains(u".pgpass"_s) && !answer().contains(u"secret"_s)) << answer().toStdString();
  Type(form, u"txtAddress", TestServer::As(u"reader"_s, address));
  EXPECT_EQ(TextOf(form, u"txtUser"), u"reader"_s);
  Click(form, u"cmdTest");
  EXPECT_TRUE(answer().startsWith(u"there is no library"_s)) << answer().toStdString();
  Library::Create(address);
  RunSql(address, u"GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader"_s);
  Click(form, u"cmdTest");
  EXPECT_TRUE(answer().contains(u"no right to write"_s)) << answer().toStdString();
  Type(form, u"txtUser", u"kestrel"_s);
  Click(form, u"cmdOpen");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(TextOf(form, u"txtAddress"), address);
}

TEST_F(ServerFormTest, TheProceduresWorkOnAServer) {
  using namespace QCGlobalFunctions;
  Library::Create(address);
  GlobalFunctions::AttachDatabase(address);
  EXPECT_EQ(program.state.gSetup.DatabaseName, address);
  EXPECT_TRUE(program.screen.panel.contains(address.section(u'/', -1) + u" on /"_s))
      << program.screen.panel.toStdString();
  const QString hostile = u"o'ring\"; DROP TABLE StatData"_s;
  const CDataPtr data = TestProgram::NewDataSet(hostile);
  EXPECT_TRUE(DataObjectFunctions::SaveDataObjectToDatabase(data));
  EXPECT_TRUE(IsDuplicateName(u"StatData"_s, u"Description"_s, hostile));
  EXPECT_FALSE(IsDuplicateName(u"StatData"_s, u"Description"_s, u"o'ring"_s));
  EXPECT_TRUE(DataObjectFunctions::InitializeCDataCollection());
  EXPECT_EQ(program.state.gDataCollection.front()->Description(), hostile);
  for (const QString& unit : {u"one"_s, u"it's"_s}) program.state.gLibrary->AddUnit(unit);
  EXPECT_EQ(GetIDByName(u"Units"_s, u"ID"_s, u"it's"_s), 2);
  EXPECT_TRUE(MarkRecordAsDeletedByID(u"Units"_s, 1));
  Recordset units;
  EXPECT_TRUE(GlobalFunctions::OpenFilteredRecordset(units, u"SELECT * FROM Units"_s, u"ID>0"_s, true));
  EXPECT_EQ(units.RecordCount(), 1);
  EXPECT_TRUE(DeleteRecordByID(u"Units"_s, 2));
  EXPECT_TRUE(DeleteRecordByID(u"StatData"_s, 1));
  EXPECT_EQ(program.state.gLibrary->DeletedDataSets().size(), 1U);
  program.boxes.Expect(u"postgresql://me@host/plant"_s);
  GlobalFunctions::AttachDatabase(u"postgresql://me:secret@host/plant"_s);
  EXPECT_FALSE(program.boxes.TakeAll().join(u" "_s).contains(u"secret"_s));
}

TEST_F(ServerFormTest, ThePasswordIsAskedForUntilItIsRightAndKeptNowhere) {
  Library::Create(address);
  RunSql(address, u"GRANT SELECT ON ALL TABLES IN SCHEMA public TO guarded"_s);
  const QString guarded = TestServer::As(u"guarded"_s, address);
  program.screen.passwords = {u"wrong"_s, u"let me in"_s};
  GlobalFunctions::AttachDatabase(guarded);
  EXPECT_EQ(program.screen.calls.filter(u"AskPassword"_s).size(), 2) << "neither pgpass nor wrong ones do";
  EXPECT_EQ(program.state.gLibrary->Place(), guarded);
  EXPECT_EQ(program.state.gSetup.DatabaseName, guarded);
  EXPECT_NO_THROW(GlobalFunctions::ReopenDatabase());
  // By the form: an answer that is none leaves it open.
  Connection::UsePassword(guarded, {});
  ServerForm form;
  form.show();
  Type(form, "txtAddress", guarded);
  InNextWindow([](QWidget& asking) {
    EXPECT_EQ(Get<QLineEdit>(asking, "txtPassword").echoMode(), QLineEdit::Password);
    Click(asking, "cmdCancel");
  });
  Click(form, "cmdOpen");
  EXPECT_TRUE(form.isVisible() && TextOf(form, "lblAnswer").contains(u"needs a password"_s));
  InNextWindow([](QWidget& asking) {
    Type(asking, "txtPassword", u"let me in"_s);
    Click(asking, "cmdOpen");
  });
  Click(form, "cmdOpen");
  EXPECT_FALSE(form.isVisible());
  Connection::UsePassword(guarded, {});
}

TEST_F(ServerFormTest, AUnitThatTwoAddAtOnceIsThereOnce) {
  Library::Create(address);
  GlobalFunctions::AttachDatabase(address);
  Library other(address);
  other.Database().Execute(u"SET lock_timeout = 50"_s);
  frmUnits form;
  form.show();
  Click(form, "qsMenuBar1_1");
  Type(form, "txtName", u"mm"_s);
  bool isRefused = false;
  Connection::FaultHook = [&](const QString& operation) {
    if (operation != u"insert"_s) return;
    Connection::FaultHook = nullptr;
    try {
      other.AddUnit(u"MM"_s);
    } catch (const DatabaseError& error) {
      isRefused = error.IsBusy();
    }
  };
  Click(form, "qsMenuBar1_2");
  EXPECT_TRUE(isRefused);
  other.AddUnit(u"MM"_s);
  EXPECT_EQ(RowsOf(address, u"SELECT Name FROM Units"_s), (std::vector<QVariantList>{{u"mm"_s}}));
}

TEST_F(ServerFormTest, AReaderIsToldSoAndOfferedNothingThatWrites) {
  Library::Create(address);
  Library(address).Save(*TestProgram::NewDataSet(u"Shaft"_s), program.clock.Now());
  RunSql(address, u"GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader"_s);
  GlobalFunctions::AttachDatabase(TestServer::As(u"reader"_s, address));
  ASSERT_TRUE(DataObjectFunctions::InitializeCDataCollection());
  program.state.gCurrentDataID = program.state.gDataCollection.front()->ID();
  frmMain window({});
  window.show();
  QMetaObject::invokeMethod(&Get<QTimer>(window, "InitTimer"), "timeout");
  EXPECT_TRUE(program.screen.panel.contains(u"read only"_s));
  for (const char* name : {"Toolbar1_2_1", "Toolbar1_2_3", "Toolbar1_2_4", "Toolbar1_2_5", "Toolbar1_2_6",
                           "mnuDelete", "mnuAddMeasurements", "mnuRename"})
    EXPECT_FALSE(Get<QAction>(window, name).isEnabled()) << name;
  EXPECT_TRUE(Get<QAction>(window, "mnuEdit").isEnabled()) << "to look at";
  DataEditor editor;
  frmUnits units;
  PagePrinting printing;
  StatGraphics charts({}, printing);
  const std::pair<QWidget*, std::vector<const char*>> forms[] = {
      {&editor, {"Toolbar1_1", "Toolbar1_2", "Toolbar1_3"}},
      {&units, {"qsMenuBar1_1", "qsMenuBar1_2", "qsMenuBar1_3"}},
      {&charts, {"Toolbar1_2", "Toolbar1_4", "Toolbar1_5_3"}}};
  for (const auto& [form, commands] : forms) {
    form->show();
    EXPECT_TRUE(TextOf(*form, "lblReadOnly").startsWith(u"Read only"_s));
    for (const char* name : commands) {
      Get<QAction>(*form, name).setEnabled(true);
      EXPECT_FALSE(Get<QAction>(*form, name).isEnabled()) << name;
    }
  }
  Type(editor, "txtUSL", u"77"_s);
  EXPECT_NE(TextOf(editor, "txtUSL"), u"77"_s);
  EXPECT_TRUE(editor.close()) << "nothing to ask about";
}

}  // namespace
