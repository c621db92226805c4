/*
 * Orders question indices so that any three picks in a row come from three different categories.
 * Each category has a queue in input order; every round draws one queue, weighted by its length,
 * and takes its front.
 */
#include "QuestionOrder.h"

#include <deque>

std::vector<std::size_t> SpreadOrder(const std::vector<int>& categories, int categoryCount,
                                     SeededRandom& random) {
    std::vector<std::deque<std::size_t>> queues(static_cast<std::size_t>(categoryCount));
    // An index whose category is outside 0 to categoryCount - 1 enters no queue and so never
    // appears in the result.
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (categories[i] >= 0 && categories[i] < categoryCount)
            queues[static_cast<std::size_t>(categories[i])].push_back(i);
    std::vector<std::size_t> order;
    int last = -1, beforeLast = -1;
    for (;;) {
        // Drawn with odds by the questions left, so every stretch of a file mixes all the categories and
        // none is left over at the end.
        std::size_t total = 0;
        for (int c = 0; c < categoryCount; ++c)
            if (c != last && c != beforeLast) total += queues[static_cast<std::size_t>(c)].size();
        if (total == 0) break;
        std::size_t pick = random.Below(total);
        int chosen = 0;
        // Walks the queues as one long row. With 3 and 2 entries left, pick 4 passes the first,
        // becomes 1 and falls in the second.
        for (int c = 0; c < categoryCount; ++c) {
            if (c == last || c == beforeLast) continue;
            const std::size_t left = queues[static_cast<std::size_t>(c)].size();
            if (pick < left) {
                chosen = c;
                break;
            }
            pick -= left;
        }
        std::deque<std::size_t>& queue = queues[static_cast<std::size_t>(chosen)];
        order.push_back(queue.front());
        queue.pop_front();
        beforeLast = last;
        last = chosen;
    }
    return order;
}
