// Two programs at work on one library, and what is kept of what is deleted.
#include <csignal>

#include "data/Names.h"
#include "library/LibraryFile.h"
#include "tests/library/LibraryFixture.h"

namespace {

class LibraryTest : public AnyLibraryFixture {
 protected:
  Library::Saved Save(CData& data, const CData* over = nullptr) {
    const Library::Saved saved = library->Save(data, now, over);
    const QString outcomes[] = {u"written"_s, u"conflict: "_s + saved.conflicts.join(u", "_s), u"gone"_s};
    Tell(QStringList{u"save"_s, saved.isNew ? u"new"_s : u""_s, outcomes[int(saved.outcome)], saved.takenIn}
             .join(u' ')
             .simplified());
    return saved;
  }
  void Append(const QString& name, const QStringList& values) {
    library->Append(name, values, now);
    Tell(u"append "_s + name);
  }
};
class LibraryFileTest : public LibraryFixture {};

ON_BOTH(LibraryTest);

// The worst fault once: a script appended five values, somebody saved a limit, and they were gone.
TEST_P(LibraryTest, ASaveKeepsWhatOthersAppended) {
  const CDataPtr data = Added(u"Shaft"_s);
  data->SetUpperSpecLimit(14);
  Save(*data);  // limits are calculated at each load, as before
  others->Append(u"SHAFT"_s, {u"10.0"_s, u"11"_s}, now);
  Tell(u"appended, with limits"_s);
  data->SetUpperSpecLimit(13);
  Save(*data);
  EXPECT_EQ(data->SampleQty(), 10) << "the data set is as the row is";
  Save(*data);
}

// Eight equal values once made limits that called every other value out of control.
TEST_P(LibraryTest, LimitsOfNoWidthAreNotKept) {
  const CDataPtr data = NewDataSet(u"Shaft"_s);
  data->SetDelimitedInputString(u"10,10,10,10,10,10,10,10,"_s);
  QCGlobalFunctions::ClearControlLimits(*data);
  ASSERT_TRUE(QCGlobalFunctions::CalculateStatistics(*data));
  Save(*data);
  Execute(u"UPDATE StatData SET XBarUCL = 10, XBarLCL = 10, XBarMean = 10"_s);
  Tell(u"as an older program left them"_s);
  Append(u"Shaft"_s, {u"10"_s, u"10.01"_s, u"9.99"_s, u"10"_s});
  EXPECT_TRUE(library->Read(1)->data->IsInControl());
  const CDataPtr one = NewDataSet(u"One"_s);
  one->SetDelimitedInputString(u"9,11,"_s);
  library->Add(*one, now);
  Tell(u"a single point is too few"_s);
}

TEST_P(LibraryTest, AnAppendBeginsAValueOfItsOwn) {
  Added(u"Shaft"_s);
  Execute(u"UPDATE StatData SET \"Values\" = '9,10'"_s);  // as another program may leave it
  Append(u"Shaft"_s, {u"11"_s});
}

TEST_P(LibraryTest, NotesThePointsThatLimitsWereCalculatedFrom) {
  const CDataPtr data = Added(u"Shaft"_s), other = Added(u"Bore"_s);
  QCGlobalFunctions::ClearControlLimits(*data);
  data->SetDataStartPoint(2);
  data->SetDataStopPoint(3);
  ASSERT_TRUE(QCGlobalFunctions::CalculateStatistics(*data));
  Save(*data);
  other->SetUpperSpecLimit(13);
  Save(*other);
  const QString copy = folder.filePath(u"copy.kestrel"_s);
  library->CopyTo(copy);
  EXPECT_EQ(Library(copy).Read(1)->data->LimitsBase(), std::pair(qint16(2), qint16(3)));
  others->Delete(1, now);
  Tell(u"deleted"_s);
  others->Restore(others->DeletedDataSets()[0]);
  EXPECT_EQ(library->Read(1)->data->LimitsBase().first, 2);
  Append(u"Shaft"_s, {u"9"_s});
  library->Append(u"Bore"_s, {u"9"_s, u"11"_s}, now, Library::Limits::AreRenewed);
  Append(u"Bore"_s, {u"9"_s, u"10"_s});  // the base stays
}

TEST_P(LibraryTest, AConflictWritesNothingUntilItIsDecided) {
  const CDataPtr data = Added(u"Shaft"_s);
  Execute(u"UPDATE StatData SET UpperSpecLimit = 14, LastModified = 'then'"_s);
  data->SetUpperSpecLimit(13);
  const Library::Saved saved = Save(*data);
  EXPECT_EQ(saved.theirs->UpperSpecLimit(), 14);
  EXPECT_EQ(data->UpperSpecLimit(), 13);
  EXPECT_NE(data->LastModified(), u"then"_s) << "of a save that failed nothing is shown";
  Execute(u"UPDATE StatData SET UpperSpecLimit = 15"_s);
  const Library::Saved again = Save(*data, saved.theirs.get());  // not what the user has turned down
  Save(*data, again.theirs.get());
}

TEST_P(LibraryTest, ARowThatIsGoneIsNotMadeAgain) {
  const CDataPtr data = Added(u"Shaft"_s);
  others->Delete(1, now);
  Save(*data);
  data->SetRowAsKnown({});  // the user wants it as a new one
  Save(*data);
  // A file was put in the library's place: the number is another data set's there.
  Execute(u"UPDATE StatData SET Description = 'Bore'"_s);
  data->SetUpperSpecLimit(13);
  Save(*data);
}

TEST_P(LibraryTest, ARenamedDataSetIsTheSameToWhoHasItOpen) {
  const CDataPtr data = Added(u"Shaft"_s);
  Added(u"Größe"_s);
  const QStringList before = Files();
  for (const QString& name : {u" "_s, u"GRÖSSE"_s}) TellRefusal(name, [&] { library->Rename(1, name, now); });
  TellRefusal(u"unknown name"_s, [&] { library->Rename(u"Pin"_s, u"New"_s, now); });
  TellRefusal(u"unknown ID"_s, [&] { library->Rename(9, u"New"_s, now); });
  EXPECT_EQ(Files(), before) << "no backup for nothing";
  others->Rename(1, u"SHAFT"_s, now);
  Tell(u"its own name in other letters"_s);
  EXPECT_EQ(others->Rename(u"shaft"_s, u"Axle"_s, now), 1);
  data->SetUpperSpecLimit(13);
  Save(*data);
  EXPECT_EQ(data->Description(), u"Axle");
  TellRefusal(u"the old name"_s, [&] { library->Append(u"Shaft"_s, {u"10"_s}, now); });
}

// Once the next new data set wrote over it.
TEST_P(LibraryTest, ADataSetWithTheIdZeroStays) {
  Added(u"Zero"_s);
  Execute(u"UPDATE StatData SET ID = 0"_s);
  Save(*NewDataSet(u"New"_s));
  const CDataPtr zero = library->Read(0)->data;
  zero->SetUpperSpecLimit(13);
  Save(*zero);
}

TEST_P(LibraryTest, OneRuleSaysWhichNamesAreTheSame) {
  Added(u"Größe Ø"_s);
  EXPECT_THROW(library->Add(*NewDataSet(u"größe ø"_s), now), InputError);
  EXPECT_THROW(library->Add(*NewDataSet(u"GRÖSSE Ø"_s), now), InputError);
  EXPECT_THROW(library->Save(*NewDataSet(u"größe ø"_s), now), InputError) << "whoever looked before";
  for (const auto& [one, other] : {std::pair(u"ﬁt"_s, u"FIT"_s), {u"İx"_s, u"i̇x"_s}, {u"MAẞ"_s, u"mass"_s}})
    EXPECT_EQ(Names::Key(one), Names::Key(other)) << one.toStdString();
  EXPECT_NE(Names::Key(u"sık"_s), Names::Key(u"sik"_s)) << "the dotless i is a letter of its own";
  Execute(u"CREATE TABLE T AS SELECT * FROM StatData"_s);  // as an older program would
  Execute(u"UPDATE T SET ID = 9, Description = 'größe ø'"_s);
  Execute(u"INSERT INTO StatData SELECT * FROM T"_s);
  library->Append(u"größe ø"_s, {u"1"_s}, now);
  const qint64 wins = GetParam() == Place::File ? 9 : 1;  // on a server what only this program has written
  EXPECT_EQ(Number(u"SELECT ID FROM StatData WHERE \"Values\" LIKE '%,1,'"_s), wins)
      << "exactly that name wins";
  library->Append(u"GRÖßE Ø"_s, {u"2"_s}, now);
  EXPECT_EQ(Number(u"SELECT ID FROM StatData WHERE \"Values\" LIKE '%,2,'"_s), 1) << "else the first";
  library->AddUnit(u"µm Ø"_s);
  library->AddUnit(u"µM ø"_s);
  Execute(u"UPDATE Units SET Deleted = 1"_s);
  library->AddUnit(u"µm ø"_s);
  library->Add(*NewDataSet(u"New"_s), now);
  EXPECT_EQ(RowsOf(others->Database(), u"SELECT Name FROM Units WHERE Deleted = 0 ORDER BY ID"_s),
            (std::vector<QVariantList>{{u"µm ø"_s}, {u"MM"_s}}))
      << "what was deleted is offered again, and the unit of a new data set is";
}

TEST_P(LibraryTest, WhatIsDeletedCanBeRestoredOrPurged) {
  const CDataPtr first = Added(u"Shaft"_s);
  library->Delete(1, now);
  library->Delete(Added(u"Shaft"_s)->ID(), now.addSecs(60));
  Added(u"SHAFT"_s);
  Tell(u"two deleted, and one of the name"_s);
  const std::vector<Library::Deleted> deleted = library->DeletedDataSets();
  ASSERT_EQ(deleted.size(), 2U);
  EXPECT_EQ(deleted[0].row.id, 2) << "newest first";
  EXPECT_EQ(deleted[0].deletedAt, u"2024-02-29 13:46:59"_s);
  EXPECT_EQ(deleted[0].row.data->SampleQty(), 8);
  TellRefusal(u"restore the older one"_s, [&] { library->Restore(deleted[1]); });
  TellRefusal(u"by another name"_s, [&] { library->Restore(deleted[1], u"Old shaft"_s); });
  EXPECT_TRUE(library->WasNamed(1, u"Shaft"_s)) << "so that a script under the old name is told";
  EXPECT_EQ(library->Read(1)->data->RowAsKnown().mid(2), first->RowAsKnown().mid(2));
  TellRefusal(u"purge the newer one"_s, [&] { library->Purge(deleted[0]); });
  Added(u"Next"_s);
  Tell(u"no ID is given twice"_s);
}

// Once the name went to the data set that was inserted last.
TEST_P(LibraryTest, WhatSomebodyElseHasPurgedIsNotRestored) {
  library->Delete(Added(u"Shaft"_s)->ID(), now);
  const Library::Deleted seen = library->DeletedDataSets()[0];
  Added(u"Bore"_s);
  others->Purge(seen);
  TellRefusal(u"restore"_s, [&] { library->Restore(seen, u"Old shaft"_s); });
  TellRefusal(u"purge"_s, [&] { library->Purge(seen); });
}

TEST_P(LibraryTest, ALibraryOfALaterLayoutIsRefused) {
  Added(u"Shaft"_s);
  library->Guard({});
  Execute(u"UPDATE LibraryLayout SET Number = 2"_s);
  EXPECT_THROW(Library::Open(path, {}), Error);
}

// What stands in its way is said with the place, and a password is not.
TEST_P(LibraryTest, WhatIsNoLibraryIsRefusedByName) {
  const auto refusal = [](const QString& place) { return Refusal([&] { Library::Open(place, {}); }); };
  for (const QString& revision : {u"2"_s, u"  2"_s, u"two"_s, u"1.9"_s}) {
    Execute(u"UPDATE DBRevision SET Revision = '%1'"_s.arg(revision));
    EXPECT_TRUE(refusal(path).startsWith(path + u": "_s)) << revision.toStdString();
    EXPECT_FALSE(refusal(path).contains(u"mismatch"_s)) << revision.toStdString();
  }
  const QString server = refusal(u"postgresql://me:secret@host/plant?password=secret"_s);
  EXPECT_TRUE(server.startsWith(u"postgresql://me@host/plant: "_s)) << server.toStdString();
  EXPECT_THROW(Library::Create(path), Error) << "there is one";
}

// Quoted, an unknown column was once a text: each unit became "UnitOfMeasurement".
TEST_P(LibraryTest, AMissingColumnIsNoText) {
  Added(u"Shaft"_s);
  library->Delete(Added(u"Bore"_s)->ID(), now);
  for (const char* table : {"StatData", "DeletedStatData"})
    Execute(u"ALTER TABLE %1 DROP COLUMN UnitOfMeasurement"_s.arg(QLatin1String(table)));
  EXPECT_THROW(library->Read(1), DatabaseError);
  EXPECT_THROW(library->DeletedDataSets(), DatabaseError);
}

TEST_P(LibraryTest, ACopyHoldsEverythingAndReplacesNothing) {
  Added(u"Shaft"_s);
  Added(u"o'ring; DROP TABLE StatData"_s);
  library->Delete(2, now);
  library->Rename(1, u"Größe"_s, now);
  QStringList places{folder.filePath(u"copy"_s)};
  if (GetParam() == Place::Server) places << TestServer::NewDatabase() << TestServer::NewDatabase();
  std::unique_ptr<Library> from = std::make_unique<Library>(path);  // each is a copy of the one before
  for (const QString& place : places) {
    from->CopyTo(place);
    EXPECT_THROW(from->CopyTo(place), Error);
    auto opened = Library::Open(place, {});
    EXPECT_EQ(opened->Read(1)->data->RowAsKnown(), library->Read(1)->data->RowAsKnown());
    ASSERT_EQ(opened->DeletedDataSets().size(), 1U);
    EXPECT_THROW(opened->Append(u"Shaft"_s, {u"1"_s}, now), InputError);
    EXPECT_TRUE(opened->Contains(u"GRÖSSE"_s));
    from = std::move(opened);
  }
  from->Save(*NewDataSet(u"Next"_s), now);
  EXPECT_TRUE(from->Read(3)) << "an ID that was given is not given again";
}

// Two programs at once once both made the file, and the second one's replaced the first one's.
TEST_F(LibraryFileTest, AFileThatAppearsMeanwhileIsNotReplaced) {
  const QString other = folder.filePath(u"other"_s);
  const auto fill = [&](Connection&) {
    ASSERT_FALSE(QFile::exists(other));
    WriteFile(other, "theirs");
  };
  EXPECT_EQ(Refusal([&] { LibraryFile::Create(other, fill); }), other + u": the file exists already"_s);
  EXPECT_EQ(ReadFile(other), "theirs");
  EXPECT_EQ(Files(), QStringList({u"other"_s, u"plant.kestrel"_s}));
  EXPECT_THROW(Library::Create(folder.filePath(QString(237, u'n'))), Error)
      << "its backup could have no name";
  Library::Create(folder.filePath(QString(236, u'n')));
}

TEST_F(LibraryFileTest, AnInterruptedFileLeavesNothing) {
  const QStringList before = Files();
  const auto interrupted = [this] {
    LibraryFile::Create(folder.filePath(u"new"_s), [](Connection& connection) {
      connection.Execute(u"INSERT INTO DBRevision VALUES ('2.0')"_s);
      std::raise(SIGINT);
    });
  };
  EXPECT_EXIT(interrupted(), testing::KilledBySignal(SIGINT), "");
  EXPECT_EQ(Files(), before);
}

}  // namespace
