// The undo bookkeeping the suite's document databases share. Changes made since the
// host's last step gather as pending; a step closes them under the host's label; done
// and undone steps move between two stacks as the host undoes and redoes. The store's
// undo table mirrors this row for row: the store writes one row a change (its own
// layout, numbered by NextSeq), the journal labels the rows of a step, drops the rows
// that can no longer be redone and empties the table.
//
// The store keeps what is its own: the row layout, and replaying a step against its
// working set. The host's step functions take that replay as `run(count, undo)`:
// undo the newest `count` done steps or redo the next `count` undone ones, moving
// each step it finishes to the other stack; 0 on success.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "suite/SqliteDb.h"

namespace svy {

template <class Entry>
class UndoJournal {
 public:
  struct Step {
    int label = 0;
    long long sid = 0;
    std::vector<Entry> entries;
  };

  // `label` sets sid and label on the rows not yet in a step, `dropRedo` deletes the
  // rows of undone steps; both belong to the store and outlive the journal's use.
  // `ensureBatch` makes the store's connection ready to write.
  UndoJournal(SqliteDb& db, const char* table, SqliteStmt& label, SqliteStmt& dropRedo,
              std::function<bool()> ensureBatch)
      : m_db(db),
        m_clearSql(std::string("DELETE FROM ") + table),
        m_label(label),
        m_dropRedo(dropRedo),
        m_ensureBatch(std::move(ensureBatch)) {}
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  bool On() const { return m_on; }

  // The number of the next change row; Advance once it is written, Rewind to a number
  // taken before a transaction that did not commit.
  long long NextSeq() const { return m_nextSeq; }
  void Advance() { ++m_nextSeq; }
  void Rewind(long long seq) { m_nextSeq = seq; }

  // Before a new change row: what was undone can no longer be redone.
  bool DiscardRedo() { return m_undone.empty() || m_dropRedo.Run(); }
  // A change made and written: it waits for the host's next step.
  void Add(Entry e) {
    m_pending.push_back(std::move(e));
    m_undone.clear();
  }

  // Forgets the history in memory; the table keeps its rows.
  void Close() {
    m_pending.clear();
    m_done.clear();
    m_undone.clear();
  }
  // Empties the table (nothing to do on a read-only file).
  bool Clear(bool writable) {
    if (!writable) return true;
    if (!m_ensureBatch()) return false;
    return m_db.Exec(m_clearSql.c_str());
  }

  // Undo (0 on success, as the host's functions return).
  int Start(bool writable) {
    Close();
    if (!Clear(writable)) return 1;
    m_on = writable;
    return 0;
  }
  int Stop(bool writable) {
    m_on = false;
    Close();
    return Clear(writable) ? 0 : 1;
  }
  // The host closes a step of the document.
  int NewStep(int step) {
    if (!m_on) return 0;
    // a new step of the document: what was undone can no longer be redone
    if (!m_undone.empty()) {
      if (!m_ensureBatch() || !m_dropRedo.Run()) return 1;
      m_undone.clear();
    }
    return MergePending(step) ? 0 : 1;
  }

  template <class Run>
  int UndoStep(int step, Run run) {
    if (!m_on) return 0;
    // pending changes join the newest step first, which may create it
    if (m_done.empty() && !m_pending.empty() && !MergePending(step)) return 1;
    if (m_done.empty()) return 0;
    if (m_done.back().label == step) return UndoSteps(1, run);
    for (const Step& s : m_done)
      if (s.label == step) return 1;  // not the newest: undo runs newest first
    return 0;                         // a step that holds none of our changes
  }
  template <class Run>
  int RedoStep(int step, Run run) {
    if (!m_on || m_undone.empty()) return 0;
    if (m_undone.back().label == step) return run(size_t(1), false);
    for (const Step& s : m_undone)
      if (s.label == step) return 1;
    return 0;
  }
  template <class Run>
  int UndoAll(Run run) {
    if (!m_on) return 0;
    if (m_done.empty() && !m_pending.empty() && !MergePending(0)) return 1;
    return UndoSteps(m_done.size(), run);
  }
  template <class Run>
  int RedoAll(Run run) {
    if (!m_on) return 0;
    return run(m_undone.size(), false);
  }
  template <class Run>
  int UndoToPos(int step, Run run) {
    if (!m_on) return 0;
    if (m_done.empty() && !m_pending.empty() && !MergePending(step)) return 1;
    for (size_t i = m_done.size(); i-- > 0;) {
      if (m_done[i].label == step) return UndoSteps(m_done.size() - i, run);
    }
    return 0;
  }

  // The stacks, for the store's replay: done oldest first, undone the next to redo last.
  std::vector<Step>& Done() { return m_done; }
  std::vector<Step>& Undone() { return m_undone; }

 private:
  bool MergePending(int label) {
    Step s;
    s.label = label;
    s.sid = m_nextSid;
    s.entries = std::move(m_pending);
    m_pending.clear();
    if (!m_ensureBatch()) return false;
    m_label.Bind(1, (int64_t)s.sid).Bind(2, (int64_t)label);
    if (!m_label.Run()) {
      m_pending = std::move(s.entries);
      return false;
    }
    ++m_nextSid;
    m_done.push_back(std::move(s));
    return true;
  }

  template <class Run>
  int UndoSteps(size_t count, Run run) {
    if (!m_pending.empty()) {
      // changes not closed into a step are newer than every step: they go with the newest
      if (m_done.empty()) {
        if (!MergePending(0)) return 1;
      } else {
        Step& top = m_done.back();
        if (!m_ensureBatch()) return 1;
        m_label.Bind(1, (int64_t)top.sid).Bind(2, (int64_t)top.label);
        if (!m_label.Run()) return 1;
        for (Entry& e : m_pending) top.entries.push_back(std::move(e));
        m_pending.clear();
      }
    }
    return run(count, true);
  }

  SqliteDb& m_db;
  std::string m_clearSql;
  SqliteStmt& m_label;
  SqliteStmt& m_dropRedo;
  std::function<bool()> m_ensureBatch;

  bool m_on = false;
  std::vector<Entry> m_pending;
  std::vector<Step> m_done;    // oldest first
  std::vector<Step> m_undone;  // the next to redo last
  long long m_nextSid = 1;
  long long m_nextSeq = 1;
};

}  // namespace svy
