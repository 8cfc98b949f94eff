// The GDI owners: a selection is undone before its object is deleted, and a
// moved owner leaves nothing behind to release twice.
#include "platform/win32/GdiHandles.h"

#include <gtest/gtest.h>

#include <utility>

using namespace orvix::win32;

TEST(GdiHandles, SelectionPutsTheOldObjectBackBeforeTheBitmapIsDeleted) {
  MemoryDc dc(nullptr);
  ASSERT_TRUE(dc);
  const HGDIOBJ original = GetCurrentObject(dc.Get(), OBJ_BITMAP);
  HBITMAP handle = nullptr;
  {
    Bitmap bitmap(CreateBitmap(4, 4, 1, 32, nullptr));
    handle = bitmap.Get();
    Selection selected(dc.Get(), bitmap.Get());
    ASSERT_TRUE(selected);
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), handle);
  }
  EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), original);
  // A bitmap still selected into a DC cannot be deleted: gone means deselected first.
  EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(GdiHandles, MovedOwnersReleaseOnceAndReleaseHandsOut) {
  Bitmap first(CreateBitmap(2, 2, 1, 32, nullptr));
  const HBITMAP handle = first.Get();
  Bitmap second(std::move(first));
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), handle);
  Bitmap third;
  third = std::move(second);
  EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));
  const HBITMAP handedOut = third.Release();
  EXPECT_FALSE(third);
  EXPECT_EQ(GetObjectType(handedOut), static_cast<DWORD>(OBJ_BITMAP)) << "the caller owns it now";
  DeleteObject(handedOut);

  MemoryDc dc(nullptr);
  const HDC dcHandle = dc.Get();
  MemoryDc moved(std::move(dc));
  EXPECT_EQ(dc.Get(), nullptr);
  moved.Reset();
  EXPECT_EQ(GetObjectType(dcHandle), 0u);
}

TEST(GdiHandles, FailedSelectionHasNothingToRestore) {
  MemoryDc dc(nullptr);
  Selection none(dc.Get(), nullptr);
  EXPECT_FALSE(none);
  Selection noDc(nullptr, GetStockObject(BLACK_BRUSH));
  EXPECT_FALSE(noDc);
}
