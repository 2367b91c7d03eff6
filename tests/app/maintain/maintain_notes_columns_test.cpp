// The columns of the Notes & Reminders window: sorting by a click on a
// title, widths and sort kept between openings, and a window that opens in
// the middle of the screen with every column in sight.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>

#include "app/maintain/maintain_notes_fixture.h"
#include "app/record/note_values.h"
#include "richtext/note_editor.h"

namespace pw::test {
namespace {

class MaintainNotesColumnsTest : public MaintainNotesFixture {
 protected:
  // Three notes whose captions and dates sort differently from their
  // record order, and differently again as date texts.
  void AddNotes(DbfTable& notes) {
    const std::pair<const char*, QDate> rows[] = {
        {"beta", QDate(2026, 3, 1)}, {"Alpha", QDate(2025, 12, 24)}, {"gamma", QDate(2026, 1, 5)}};
    for (const auto& [caption, created] : rows) {
      const std::int32_t record =
          AppendNote(notes, {.showing = "N", .text = caption, .desc = caption});
      notes.Go(record);
      notes.SetFieldDate("DATECREATE", DateText(created));
      ASSERT_TRUE(notes.RLock());
      notes.ReplaceRec();
      notes.UnLock();
    }
  }

  static QPoint TitleCenter(const QHeaderView& header, int section) {
    return {header.sectionViewportPosition(section) + header.sectionSize(section) / 2,
            header.height() / 2};
  }
  static void ClickTitle(const DataGrid& grid, int section) {
    QHeaderView* header = grid.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, TitleCenter(*header, section));
  }
  // Drags the right edge of `section`'s title by `by` pixels.
  static void DragTitleEdge(const DataGrid& grid, int section, int by) {
    QWidget* viewport = grid.horizontalHeader()->viewport();
    const QPoint edge(grid.horizontalHeader()->sectionViewportPosition(section) +
                          grid.horizontalHeader()->sectionSize(section) - 1,
                      grid.horizontalHeader()->height() / 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, edge);
    const QPoint to = edge + QPoint(by, 0);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  }
};

TEST_F(MaintainNotesColumnsTest, AClickOnATitleSortsByItAndASecondClickReverses) {
  auto controller = Start();
  AddNotes(controller->NotesTable());
  auto window = OpenWindow(*controller);
  DataGrid& grid = *window->NotesGrid();
  EXPECT_EQ(Captions(grid), QStringList({"beta", "Alpha", "gamma"}));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    grid.visualRect(grid.model()->index(2, 0)).center());
  const std::int32_t gamma = grid.CurrentRecordNumber();

  ClickTitle(grid, 0);
  EXPECT_EQ(Captions(grid), QStringList({"Alpha", "beta", "gamma"}));
  ClickTitle(grid, 0);
  EXPECT_EQ(Captions(grid), QStringList({"gamma", "beta", "Alpha"}));
  // "Created" in date order, not in the order of its text (12/24/2025 last).
  ClickTitle(grid, 2);
  EXPECT_EQ(Captions(grid), QStringList({"Alpha", "gamma", "beta"}));
  EXPECT_EQ(grid.SortColumn(), 2);
  EXPECT_EQ(grid.CurrentRecordNumber(), gamma) << "the selected note stays selected";
  EXPECT_EQ(window->Editor()->PlainText(), "gamma");
  // A note made meanwhile is sorted in when the views are read again.
  AppendNote(controller->NotesTable(), {.showing = "N", .desc = "delta"});
  window->ReReadViews();
  QStringList captions = Captions(grid);
  EXPECT_EQ(captions.removeAll("delta"), 1);
  EXPECT_EQ(captions, QStringList({"Alpha", "gamma", "beta"}));
  EXPECT_EQ(grid.CurrentRecordNumber(), gamma);
}

TEST_F(MaintainNotesColumnsTest, WidthsAndSortAreKeptBetweenOpeningsBesideThePlacement) {
  auto controller = Start();
  AddNotes(controller->NotesTable());
  int sized = 0;
  {
    auto window = OpenWindow(*controller);
    DataGrid& grid = *window->NotesGrid();
    const int before = grid.columnWidth(1);
    DragTitleEdge(grid, 1, 40);
    sized = grid.columnWidth(1);
    EXPECT_EQ(sized, before + 40);
    window->ReReadViews();
    EXPECT_EQ(grid.columnWidth(1), sized) << "a re-layout keeps the user's width";
    ClickTitle(grid, 0);
    ClickTitle(grid, 0);
    ClickTitle(*window->TrashGrid(), 1);
  }
  EXPECT_FALSE(Config().ReadString("Screens", "FrmMaintainNotes", "").empty());
  EXPECT_EQ(Config().ReadString("Screens", "TzGrid1Sort", ""), "0,D");
  auto window = OpenWindow(*controller);
  EXPECT_EQ(window->NotesGrid()->columnWidth(1), sized);
  EXPECT_EQ(window->NotesGrid()->SortOrder(), Qt::DescendingOrder);
  EXPECT_EQ(Captions(*window->NotesGrid()), QStringList({"gamma", "beta", "Alpha"}));
  EXPECT_EQ(window->TrashGrid()->SortColumn(), 1);
  EXPECT_EQ(window->TrashGrid()->SortOrder(), Qt::AscendingOrder);
}

// As QT_FONT_DPI=144 makes it: every font half as large again as at 96.
TEST_F(MaintainNotesColumnsTest, ItOpensCentredWithEveryColumnWholeAtALargeFont) {
  const QFont saved = QApplication::font();
  QFont large = saved;
  large.setPointSizeF(saved.pointSizeF() * 1.5);
  QApplication::setFont(large);
  auto controller = Start();
  AddNotes(controller->NotesTable());
  auto window = OpenWindow(*controller);
  QCoreApplication::processEvents();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2);
  for (DataGrid* grid : {window->NotesGrid(), window->TrashGrid()}) {
    if (grid == window->TrashGrid()) ClickTab(*window, "Trash Bin");
    QHeaderView* header = grid->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
      const QString title = grid->model()->headerData(section, Qt::Horizontal).toString();
      EXPECT_LE(header->sectionViewportPosition(section) + header->sectionSize(section),
                header->viewport()->width())
          << title.toStdString();
      EXPECT_GT(header->sectionSize(section), header->fontMetrics().horizontalAdvance(title))
          << title.toStdString();
    }
  }
  window.reset();
  QApplication::setFont(saved);
}

}  // namespace
}  // namespace pw::test
